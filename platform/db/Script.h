#pragma once
// TADScript: runs a script of several commands on a connection, inside its transaction when one is
// active. Commands end with ";" (or the terminator set by "SET TERM x ;"), outside quotes and
// comments.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/db/Connection.h"

enum TEchoCommands { ecNone, ecSQL, ecAll };

class TADScript : public QObject {
    Q_OBJECT

public:
    explicit TADScript(QObject* owner = nullptr) : QObject(owner) {}

    TADConnection* Connection() const { return connection_; }
    void SetConnection(TADConnection* connection) { connection_ = connection; }

    struct TADSQLScript {
        QString Name;
        platform::TStringList SQL;
    };
    struct TScripts {
        std::vector<std::unique_ptr<TADSQLScript>> items;
        TADSQLScript* Add()
        {
            items.push_back(std::make_unique<TADSQLScript>());
            return items.back().get();
        }
        int Count() const { return int(items.size()); }
        TADSQLScript* Items(int i) const { return items.at(size_t(i)).get(); }
        void Delete(int i) { items.erase(items.begin() + i); }
        void Clear() { items.clear(); }
    } SQLScripts;

    struct {
        TEchoCommands EchoCommands = ecSQL;
        bool BreakOnError = false;
    } ScriptOptions;

    // Called for every failing command with the error; the script then stops (BreakOnError) or goes
    // on. Without a handler the error is raised.
    std::function<void(QObject* sender, QObject* initiator, EDatabaseError& error)> OnError;

    // Runs every command of the first script; false when a command failed.
    bool ExecuteAll();
    // The commands of a script text in order (empty ones left out, "SET TERM" applied).
    static QStringList SplitCommands(const QString& text);

private:
    QPointer<TADConnection> connection_;
};
