#pragma once
// The Turkish explanations (problem, solution, note) of database and system error texts, and of a
// unique-key violation with the table and field its constraint covers. The texts go through the
// translation given; an empty one leaves them as they are.
#include <QString>

#include "platform/db/DatabaseType.h"
#include "text/Ceviri.h"

class QObject;
class TADConnection;

namespace kv {

// Which rule matched an error text, and its explanation.
struct HataAciklamasi {
    int kural = 0;  // 1..11 the rules, 12 a unique-key violation, 0 none
    QString metin;  // empty for a unique-key violation: the database must name table and field
};

// The explanation of an error text, without any side effect.
HataAciklamasi HataMetniCoz(const QString& hataMetni, const Ceviri& ceviri);
// Whether the text is a unique-key (or primary-key) violation.
bool UniqueIhlali(const QString& hataMetni);
// The constraint named in a unique-key violation text, read between its quotes; empty when none.
QString UniqueKisitAdi(const QString& hataMetni);
// The explanation of a unique-key violation from the table and field the constraint covers.
QString UniqueMesajMetni(const QString& tablo, const QString& alan, const Ceviri& ceviri);
// The MS SQL Server query that gives a constraint's field and table.
QString UniqueSorguSQLServer(const QString& kisit);
// The explanation of a unique-key violation, its table and field asked of the database in its
// dialect; empty when the text is no such violation or the database cannot tell.
QString UNIQUEMesajBul(TADConnection* connection, TDatabaseType dialect, const QString& hataMetni,
                       const Ceviri& ceviri);
// The explanation of an error text. Lost or unreachable servers close the connection and, unless
// the context's "ProgramCalisiyor" property is non-zero, the main window; an unreachable database
// file closes the connection. Never empty: the original text is shown when nothing explains it.
QString HataMesajBul(TADConnection* connection, QObject* context, const QString& hataMetni, TDatabaseType dialect,
                     const Ceviri& ceviri);

}  // namespace kv
