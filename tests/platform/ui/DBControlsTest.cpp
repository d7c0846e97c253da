// The data-aware controls as a user drives them: typing into an edit, a memo, a check box and a number
// edit reaches the field and a post stores it; the buttons of a dialog answer Enter and Esc.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "platform/core/FormatSettings.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/TJvCalcEdit.h"
#include "platform/ui/TJvDBCalcEdit.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsDBCheckBox.h"
#include "platform/ui/TsDBEdit.h"
#include "platform/ui/TsDBMemo.h"
#include "tests/support/MemoryTable.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

namespace {

struct DBControls : testsupport::MemoryTableTest {
    ScopedFormatSettings turkish{TFormatSettings()};

    void SetUp() override
    {
        Fill({{"AD", ftString, 10}, {"NOTLAR", ftMemo}, {"AKTIF", ftString, 1}, {"FIYAT", ftFMTBcd, 4}}, 1, [&](int) {
            table.FieldByName("AD")->SetAsString("Bor");
            table.FieldByName("AKTIF")->SetAsString("E");
            table.FieldByName("FIYAT")->SetAsString("1234567890123,4567");
        });
    }
};

TEST_F(DBControls, TypingIntoAnEditAndPostingStoresTheText)
{
    testsupport::EditForm<TsDBEdit> form;
    form.edit->SetDataSource(&source);
    form.edit->SetDataField("AD");
    EXPECT_EQ(form.edit->text(), "Bor");
    EXPECT_EQ(form.edit->maxLength(), 10);
    form.Enter();
    form.edit->selectAll();
    QTest::keyClicks(form.edit, "Karbon");
    EXPECT_EQ(table.State(), dsEdit);
    table.Post();  // the edit still has the focus: the post takes its text
    EXPECT_EQ(table.FieldByName("AD")->AsString(), "Karbon");

    // Esc drops what was typed; without AutoEdit nothing can be typed.
    QTest::keyClicks(form.edit, "X");
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_EQ(form.edit->text(), "Karbon");
    table.Cancel();
    source.AutoEdit = false;
    QTest::keyClicks(form.edit, "Y");
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(form.edit->text(), "Karbon");
}

TEST_F(DBControls, MemoCheckBoxAndNumberEditWriteTheirFields)
{
    testsupport::EditForm<TsDBMemo> form;
    form.edit->SetDataSource(&source);
    form.edit->SetDataField("NOTLAR");
    form.Enter();
    QTest::keyClicks(form.edit, "bir");
    QTest::keyClick(form.edit, Qt::Key_Return);
    QTest::keyClicks(form.edit, "iki");
    form.Leave();
    EXPECT_EQ(table.FieldByName("NOTLAR")->AsString(), "bir\r\niki");

    TsDBCheckBox check(&form.window);
    check.SetValueChecked("E;Evet");
    check.SetValueUnchecked("H");
    check.SetDataSource(&source);
    check.SetDataField("AKTIF");
    EXPECT_EQ(check.checkState(), Qt::Checked);
    check.click();
    EXPECT_EQ(table.FieldByName("AKTIF")->AsString(), "H");
    table.FieldByName("AKTIF")->SetAsString("?");
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    table.Cancel();

    TJvDBCalcEdit number(&form.window);
    number.SetDecimalPlaces(4);
    number.SetDisplayFormat(",0.0000");
    number.SetDataSource(&source);
    number.SetDataField("FIYAT");
    number.show();
    EXPECT_EQ(number.text(), "1.234.567.890.123,4567");  // every digit, not a double's
    number.setFocus();
    EXPECT_EQ(number.text(), "1234567890123,4567");
    number.selectAll();
    QTest::keyClicks(&number, "98765432109876.5432");  // "." types the decimal separator
    form.Leave();
    EXPECT_EQ(number.text(), "98.765.432.109.876,5432");
    table.Post();
    EXPECT_EQ(table.FieldByName("FIYAT")->AsBCD().ToString(), "98765432109876.5432");
}

TEST(TJvCalcEdit, DecimalPlacesAndDisplayFormat)
{
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::EditForm<TJvCalcEdit> form;
    TJvCalcEdit& edit = *form.edit;
    form.Leave();
    edit.SetDecimalPlaces(2);
    edit.SetDisplayFormat(",0.00");
    edit.SetValue(1234.567);
    EXPECT_EQ(edit.text(), "1.234,57");
    EXPECT_DOUBLE_EQ(edit.Value(), 1234.57);
    edit.SetDecimalPlaces(0);
    edit.SetDisplayFormat("0");
    EXPECT_EQ(edit.text(), "1235");
    form.Enter();
    edit.selectAll();
    QTest::keyClicks(&edit, "12a-3,4");  // letters and a minus inside are refused, no decimals allowed
    form.Leave();
    EXPECT_EQ(edit.Value(), 1234);
    edit.SetDecimalPlaces(3);
    edit.SetDisplayFormat(",0.##");
    edit.SetDecimalPlacesAlwaysShown(true);
    edit.SetValue(-5.5);
    EXPECT_EQ(edit.text(), "-5,500");
}

// The exact value a number edit holding `before` keeps after it is entered (which selects its text),
// given the input and left.
template <typename Input>
std::string ValueAfterEntering(testsupport::EditForm<TJvCalcEdit>& form, double before, Input&& input)
{
    form.Leave();
    form.edit->SetValue(before);
    form.Enter();
    EXPECT_EQ(form.edit->selectedText(), form.edit->text());
    input();
    form.Leave();
    return form.edit->AsBCD().ToString().toStdString();
}

TEST(TJvCalcEdit, TypingOverTheSelectionReplacesIt)
{
    // Entering the edit selects its text: what is typed then stands alone, sign and separator included.
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::EditForm<TJvCalcEdit> form;
    TJvCalcEdit& edit = *form.edit;
    struct Case {
        double before;
        const char* keys;
        const char* after;
    } cases[] = {
        {12.5, "-5", "-5.00"},
        {-3, "-1,005", "-1.01"},  // rounded half away from zero
        {12.5, ",75", "0.75"},
        {0, "-,5", "-0.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueAfterEntering(form, c.before, [&] { QTest::keyClicks(&edit, c.keys); }), c.after) << c.keys;
    // Without a selection a second sign or separator is still refused.
    form.Enter();
    edit.deselect();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "-");
    edit.end(false);
    QTest::keyClicks(&edit, ",");
    EXPECT_EQ(edit.text(), "-0,5");
}

TEST(TJvCalcEdit, APastedNumberIsReadWithTheUsersSeparatorsOrRefused)
{
    ScopedFormatSettings turkish{TFormatSettings()};
    testsupport::EditForm<TJvCalcEdit> form;
    TJvCalcEdit& edit = *form.edit;
    struct Case {
        const char* pasted;
        const char* value;  // 7.00: refused, the value before stays
    } cases[] = {
        {"1.234,56", "1234.56"},
        {"-1.234.567", "-1234567.00"},
        {"1,234.56", "7.00"},  // a grouping mark after the decimal separator is no number here
        {"12,5.", "7.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueAfterEntering(form, 7, [&] { edit.setText(c.pasted); }), c.value) << c.pasted;
}

TEST(TsBitBtn, DefaultTakesEnterAndCancelTakesEscape)
{
    for (const bool escape : {false, true}) {
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* ok = new TsBitBtn(&dialog);
        ok->ModalResult = 1;
        ok->SetDefault(true);
        auto* cancel = new TsBitBtn(&dialog);
        cancel->ModalResult = 2;
        cancel->SetCancel(true);
        int clicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
        QObject::connect(cancel, &QPushButton::clicked, [&] { ++clicks; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        QTest::keyClick(edit, escape ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_EQ(dialog.result(), escape ? 2 : 1);
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
