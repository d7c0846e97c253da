// The wait message of long queries: a readable form that takes no input, the host's wait form, and
// the message gone on every way out.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "general/FiltreBeklemesi.h"
#include "general/KvGenelU.h"
#include "general/PanelFiltreA.h"
#include "platform/core/Exceptions.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowInput.h"

namespace {

struct WaitPanel : ::testing::Test {
    TKvGenelCmp cmp;
    QWidget form;
    QPushButton* button = new QPushButton("Kaydet", &form);
    QLineEdit* edit = new QLineEdit(&form);
    QObject actions;
    QAction* save = new QAction("Kaydet", &actions);

    void SetUp() override
    {
        edit->move(0, 40);
        form.resize(800, 600);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Outer size 800 x 600, frame included.
        form.resize(form.size() * 2 - form.frameGeometry().size());
        ASSERT_EQ(form.frameGeometry().size(), QSize(800, 600));
    }

    TPanelFiltreA* Panel() const { return form.findChild<TPanelFiltreA*>("PanelFILTRE"); }
    int Panels() const { return int(form.findChildren<TPanelFiltreA*>("PanelFILTRE").size()); }

    // Whether a click on the button and typing into the edit reach them.
    bool TakesInput()
    {
        QSignalSpy clicked(button, &QPushButton::clicked);
        const QString before = edit->text();
        QTest::mouseClick(button, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClicks(edit, "x");
        const bool took = clicked.count() == 1 || edit->text() != before;
        edit->setText(before);
        return took;
    }
};

}  // namespace

TEST_F(WaitPanel, FormStaysReadableWhileItTakesNoInput)
{
    ASSERT_TRUE(TakesInput());
    cmp.FFormFiltreBasla(&form, &actions, "");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Label()->text(), "Lütfen Bekleyiniz...");
    EXPECT_EQ(Panel()->geometry(), QRect(250, 263, 300, 74));
    EXPECT_TRUE(Panel()->isVisible());
    // Nothing turns grey, yet neither the controls nor the actions can be used.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(Panel()->Label()->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(TakesInput());

    // A second start finds the panel and leaves its text.
    cmp.FFormFiltreBasla(&form, &actions, "Rapor hazırlanıyor...");
    EXPECT_EQ(Panels(), 1);
    EXPECT_EQ(Panel()->Label()->text(), "Lütfen Bekleyiniz...");

    cmp.FFormFiltreBitir(&form, &actions);
    EXPECT_EQ(Panels(), 0);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(TakesInput());
}

TEST_F(WaitPanel, ActionsDisabledBeforeTheWaitStayDisabled)
{
    QAction* remove = new QAction("Sil", &actions);
    remove->setEnabled(false);  // say, no rights to delete
    cmp.FFormFiltreBasla(&form, &actions, "");
    cmp.FFormFiltreBasla(&form, &actions, "");
    EXPECT_FALSE(save->isEnabled());
    cmp.FFormFiltreBitir(&form, &actions);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    QDialog waitForm;
    cmp.Init(nullptr, nullptr, nullptr, nullptr, nullptr, &waitForm, nullptr, false);
    cmp.FFormFiltreBasla(&form, &actions, "");
    EXPECT_FALSE(save->isEnabled());
    cmp.FFormFiltreBitir(&form, &actions);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
}

// A question asked while the wait message shows is answered by a person: a key on the box, then a
// click on one of its buttons.
TEST_F(WaitPanel, MessageBoxOverTheWaitingFormTakesKeysAndClicks)
{
    cmp.FFormFiltreBasla(&form, &actions, "");
    QApplication::setActiveWindow(&form);
    QString answeredBy;
    const auto answer = [&](auto how) {
        QTimer::singleShot(50, [&, how] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            how(box);
            // Should the box not take the input, close it anyway so the test ends.
            QTimer::singleShot(2000, box, [box, &answeredBy] {
                answeredBy = "nothing";
                box->done(QMessageBox::Cancel);
            });
        });
    };

    answer([](QMessageBox* box) {
        QWidget* focused = box->focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(platform::ApplicationMessageBox("Devam edilsin mi?", "Soru",
                                              platform::MB_YESNOCANCEL | platform::MB_DEFBUTTON2),
              platform::IDNO);

    answer([](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Evet")
                QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(platform::ApplicationMessageBox("Devam edilsin mi?", "Soru", platform::MB_YESNOCANCEL), platform::IDYES);
    EXPECT_TRUE(answeredBy.isEmpty());

    // The form itself still takes nothing until the wait ends.
    EXPECT_FALSE(TakesInput());
    cmp.FFormFiltreBitir(&form, &actions);
    EXPECT_TRUE(TakesInput());
}

TEST_F(WaitPanel, HostWaitFormShowsTheTextAndCloses)
{
    QDialog waitForm;
    auto* label = new QLabel(&waitForm);
    label->setObjectName("RxLabel1");
    cmp.Init(nullptr, nullptr, nullptr, nullptr, nullptr, &waitForm, nullptr, false);

    cmp.FFormFiltreBasla(&form, &actions, "Bir");
    EXPECT_TRUE(waitForm.isVisible());
    EXPECT_EQ(label->text(), "Bir");
    EXPECT_EQ(Panels(), 0);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(platform::InputBlocked(button));
    cmp.FFormFiltreBasla(&form, &actions, "");
    EXPECT_EQ(label->text(), "Lütfen Bekleyiniz...");

    cmp.FFormFiltreBitir(&form, &actions);
    EXPECT_FALSE(waitForm.isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(TakesInput());
}

TEST_F(WaitPanel, EndsOnEveryWayOut)
{
    try {
        TFiltreBeklemesi wait(cmp, &form, &actions);
        ASSERT_EQ(Panels(), 1);
        throw std::runtime_error("sorgu hatası");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(Panels(), 0);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(TakesInput());

    // KvAbort: the message goes, the dataset's controls come back whatever their count, the action stops.
    TJvMemoryData data;
    data.AddFieldDef("A", ftInteger);
    data.CreateDataSet();
    for (int i = 0; i < 3; ++i)
        data.DisableControls();
    cmp.FFormFiltreBasla(&form, &actions, "");
    EXPECT_THROW(cmp.KvAbort(&form, &actions, &data), platform::EAbort);
    EXPECT_FALSE(data.ControlsDisabled());
    EXPECT_EQ(Panels(), 0);
    EXPECT_TRUE(TakesInput());
}
