// The wait message without a service component: the caller's wait form and translation.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "general/WaitMessage.h"
#include "platform/ui/WindowInput.h"

// With a wait form, the text goes to its RxLabel1 label and the form gets no panel. The action
// that was enabled is turned off and turned back on at the end, while the disabled one stays off.
TEST(WaitMessage, WaitFormShowsTranslatedTextAndGivesBackOnlyTheActionsItTook)
{
    QWidget form;
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget waitForm;
    auto* label = new QLabel(&waitForm);
    label->setObjectName("RxLabel1");
    QObject actions;
    auto* save = new QAction("Kaydet", &actions);
    auto* remove = new QAction("Sil", &actions);
    remove->setEnabled(false);  // no rights: must stay so
    // The brackets show that the default text went through the translation: "Lütfen Bekleyiniz..."
    // shows as "[Lütfen Bekleyiniz...]".
    const kv::Ceviri ceviri = [](const QString& text) { return "[" + text + "]"; };

    kv::FFormFiltreBasla(&waitForm, &form, &actions, "", ceviri);
    EXPECT_TRUE(waitForm.isVisible());
    EXPECT_EQ(label->text(), "[Lütfen Bekleyiniz...]");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(platform::InputBlocked(&form));
    // The form holds no panel of its own while a wait form shows the text.
    EXPECT_EQ(form.findChild<QWidget*>("PanelFILTRE"), nullptr);

    kv::FFormFiltreBasla(&waitForm, &form, &actions, "Sayılıyor", ceviri);
    // A text given by the caller is shown as it stands, untranslated.
    EXPECT_EQ(label->text(), "Sayılıyor");

    kv::FFormFiltreBitir(&waitForm, &form, &actions);
    EXPECT_FALSE(waitForm.isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(platform::InputBlocked(&form));
}

TEST(WaitMessage, PanelOnTheFormNeedsNoComponentAndGoesOnEnd)
{
    QWidget form;
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Without a wait form, actions or translation, the text goes to a PanelFILTRE panel on the
    // form. FFormFiltreBitir removes that panel along with the input block.
    kv::FFormFiltreBasla(nullptr, &form, nullptr, "Bekleyin", {});
    auto* panel = form.findChild<QWidget*>("PanelFILTRE");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>()->text(), "Bekleyin");
    EXPECT_TRUE(platform::InputBlocked(&form));

    kv::FFormFiltreBitir(nullptr, &form, nullptr);
    EXPECT_EQ(form.findChild<QWidget*>("PanelFILTRE"), nullptr);
    EXPECT_FALSE(platform::InputBlocked(&form));
}
