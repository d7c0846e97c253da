#pragma once
// TKVAbout: the reusable about box. The host sets the texts and calls Execute, which shows
// TAboutF modally and frees it afterwards.
#include <QObject>
#include <QString>
#include <QStringList>

class TKvGenelCmp;

class TKVAbout : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QString ProgramName MEMBER ProgramName)
    Q_PROPERTY(QString ProgramVersion MEMBER ProgramVersion)
    Q_PROPERTY(QStringList Team MEMBER Team)
    Q_PROPERTY(QString UyariMetni MEMBER UyariMetni)

public:
    explicit TKVAbout(QObject* owner = nullptr);
    ~TKVAbout() override;

    QString About() const { return QStringLiteral("s1.04"); }
    void SetAbout(const QString&) {}

    QString Caption;         // caption of the about window
    QString ProgramName;     // the window's title line
    QString ProgramVersion;  // the line below it; empty leaves it empty
    QStringList Team;        // staff lines shown after the window's own
    QString UyariMetni;      // warning strip at the bottom; empty shows nothing

    TKvGenelCmp* KvGenel = nullptr;

    // Shows the window modally; returns when it is closed.
    void Execute();
};
