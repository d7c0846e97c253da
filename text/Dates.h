#pragma once
// Date helpers of the service component that need no component. TKvGenelCmp's methods of the same
// names forward to them, translating the period words through the component.
#include <QString>

#include "platform/core/DateTime.h"
#include "text/Ceviri.h"

namespace kv {

// Overlap of two ranges in whole minutes, the end second counting as part of a range.
int KesisenSureInt(platform::TDateTime s1, platform::TDateTime e1, platform::TDateTime s2, platform::TDateTime e2);
// Length of the overlap of two ranges, 0 when they do not overlap.
long double KesisenSureExt(long double s1, long double e1, long double s2, long double e2);
// Period types: 0 day, 1 ISO week, 2 month, 3 quarter, 4 half year, 5 year. Caption of the period
// holding the date, its last day in endDate. A date of 0 or less, or another type, gives "".
QString AnalizGunBul(platform::TDateTime date, int periodType, platform::TDateTime& endDate, const Ceviri& ceviri = {});
// Caption of a stored period key ("0YYYYMMDD", "1YYYYWWMM", "2YYYYMM", "3YYYYQ", "4YYYYH", "5YYYY").
QString AnalizGunBulDB(const QString& key, const Ceviri& ceviri = {});
// 23:59:59.999, the last moment of a day.
platform::TDateTime GetLastTime();
platform::TDateTime GetDate(platform::TDateTime value);
platform::TDateTime GetTime(platform::TDateTime value);

}  // namespace kv
