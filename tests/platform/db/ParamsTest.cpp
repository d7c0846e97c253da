// Parameters by name: found as the platform compares names, through every change of the list.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Params.h"

namespace {

QStringList Found(const TParams& params, const QStringList& names)
{
    QStringList found;
    for (const QString& name : names) {
        const TParam* p = params.FindParam(name);
        found << (p ? p->Name() + QLatin1Char('=') + p->Value().toString() : QStringLiteral("-"));
    }
    return found;
}

}  // namespace

TEST(Params, NamesAreFoundThroughEveryChangeOfTheList)
{
    TParams params;
    params.Add("ADI")->SetValue(1);
    params.Add("Şehir")->SetValue(2);
    params.Add("adi")->SetValue(3);  // the first of a name is the one found
    // İ is not I in another case: "ŞEHİR" is another name.
    EXPECT_EQ(Found(params, {"adi", "ADI", "şEHir", "ŞEHİR", "yok"}),
              QStringList({"ADI=1", "ADI=1", "Şehir=2", "-", "-"}));
    EXPECT_THROW(params.ParamByName("yok"), EDatabaseError);

    // Renamed: found by the new name only; the next of the old name takes its place.
    params.Items(0)->SetName("SOYADI");
    EXPECT_EQ(Found(params, {"soyadi", "adi"}), QStringList({"SOYADI=1", "adi=3"}));
    params.Items(2)->SetName("Soyadi");
    EXPECT_EQ(Found(params, {"SOYADI", "adi"}), QStringList({"SOYADI=1", "-"}));
    params.Items(0)->SetName("x");
    EXPECT_EQ(Found(params, {"soyadi", "X"}), QStringList({"Soyadi=3", "x=1"}));

    // Parsed again: the names that stay keep their values, new ones are found, dropped ones are not.
    params.SetNames({"YENI", "x", "yeni", "ŞEHir"});
    EXPECT_EQ(params.Count(), 3);
    EXPECT_EQ(Found(params, {"yeni", "X", "şehir", "soyadi"}), QStringList({"YENI=", "x=1", "ŞEHir=2", "-"}));

    TParams copy;
    copy.Add("ESKI");
    copy.Assign(params);
    EXPECT_EQ(Found(copy, {"yeni", "x", "eski"}), QStringList({"YENI=", "x=1", "-"}));
    copy.Items(1)->SetName("z");  // a copy's names are its own
    EXPECT_EQ(Found(params, {"x", "z"}), QStringList({"x=1", "-"}));
    EXPECT_EQ(Found(copy, {"x", "z"}), QStringList({"-", "z=1"}));

    params.Clear();
    EXPECT_EQ(Found(params, {"yeni", "x"}), QStringList({"-", "-"}));
    params.Add("x")->SetValue(5);
    EXPECT_EQ(Found(params, {"X"}), QStringList({"x=5"}));
}

// Names compare as the platform compares them: Unicode case folding, so that the dotted and dotless
// i stay apart from I and i, as they did with a search through the list.
TEST(Params, NamesCompareWithoutCaseAsTheListDid)
{
    const QStringList names = {"ADI", "adı", "ADİ", "Straße", "STRASSE", "ǅ", "ǆ", "Ǆ", "ΣΟΦΙΑ", "σοφια", "ςοφια"};
    TParams params;
    for (const QString& name : names)
        params.Add(name);
    for (const QString& name : names) {
        const TParam* expected = nullptr;
        for (int i = 0; i < params.Count() && !expected; ++i)
            if (params.Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
                expected = params.Items(i);
        EXPECT_EQ(params.FindParam(name), expected) << name.toStdString();
    }
}
