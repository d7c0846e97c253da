// The application object: exceptions escaping event handlers go to the installed handler, the
// silent abort goes nowhere, and nothing ever passes the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// A user event type of its own, so Thrower's override only throws for events the test sends and
// leaves every other event to QObject.
constexpr QEvent::Type Throw = QEvent::Type(QEvent::User + 77);

// An object whose handler throws whatever the test asks for.
class Thrower : public QObject {
public:
    // Run once per Throw event. It replaces any earlier callable, so one Thrower serves every case
    // in turn.
    std::function<void()> raise;
    int handled = 0;

protected:
    // handled is counted before raise runs, so it still counts a delivery whose callable throws
    // and never reaches the return.
    bool event(QEvent* e) override
    {
        if (e->type() != Throw)
            return QObject::event(e);
        ++handled;
        raise();
        return true;
    }
};

// The last sender and message the installed handler got, and how many times it ran.
struct Seen {
    QObject* sender = nullptr;
    QString message;
    int calls = 0;
};

// Installs a handler for one scope and restores the one SetExceptionHandler gave back. The
// capturing constructor writes into a Seen, which must be declared before the guard so it outlives
// it. The default constructor installs an empty handler.
class HandlerGuard {
public:
    explicit HandlerGuard(Seen& seen)
        : previous_(platform::Application::SetExceptionHandler([&seen](QObject* s, const QString& m) {
              seen.sender = s;
              seen.message = m;
              ++seen.calls;
          }))
    {}
    HandlerGuard() : previous_(platform::Application::SetExceptionHandler({})) {}
    ~HandlerGuard() { platform::Application::SetExceptionHandler(previous_); }

private:
    platform::Application::ExceptionHandler previous_;
};

}  // namespace

TEST(PlatformApplicationSmoke, TestsRunOnTheProgramsApplicationObject)
{
    // The application object must be platform::Application, or its notify override would not catch
    // what the handlers throw.
    EXPECT_NE(qobject_cast<platform::Application*>(QCoreApplication::instance()), nullptr);
}

TEST(PlatformApplicationSmoke, ExceptionsFromHandlersReachTheInstalledHandler)
{
    Seen seen;
    HandlerGuard guard(seen);
    Thrower t;
    struct Case {
        std::function<void()> raise;
        QString message;
    };
    // A platform::Exception keeps its text, a std::exception its what() text, and any other thrown
    // value becomes "Unknown exception".
    const QList<Case> cases = {
        {[] { throw platform::Exception(QStringLiteral("Çözüm yok")); }, QStringLiteral("Çözüm yok")},
        {[] { throw std::runtime_error("disk full"); }, QStringLiteral("disk full")},
        {[] { throw 42; }, QStringLiteral("Unknown exception")},
    };
    for (const Case& c : cases) {
        t.raise = c.raise;
        // Sent and posted events both pass the application's notify.
        QEvent sent(Throw);
        QCoreApplication::sendEvent(&t, &sent);
        EXPECT_EQ(seen.message, c.message) << "sent";
        seen.message.clear();
        QCoreApplication::postEvent(&t, new QEvent(Throw));
        // Delivers only this object's queued Throw events now, so the posted case is checked
        // without running an event loop.
        QCoreApplication::sendPostedEvents(&t, Throw);
        EXPECT_EQ(seen.message, c.message) << "posted";
    }
    // Three cases, each delivered once sent and once posted, gives six.
    EXPECT_EQ(t.handled, 6);
    EXPECT_EQ(seen.calls, 6);
    EXPECT_EQ(seen.sender, &t);
    EXPECT_EQ(seen.message, QStringLiteral("Unknown exception"));
}

TEST(PlatformApplicationSmoke, SilentAbortIsSwallowed)
{
    Seen seen;
    HandlerGuard guard(seen);
    Thrower t;
    // Abort's exception reaches the handler but is dropped before the installed handler: handled
    // is 1, calls stay 0.
    t.raise = [] { platform::Abort(); };
    QEvent e(Throw);
    QCoreApplication::sendEvent(&t, &e);
    EXPECT_EQ(t.handled, 1);
    EXPECT_EQ(seen.calls, 0);
}

// Records the boxes instead of showing them.
struct Boxes : platform::MessageBoxes {
    QStringList texts;
    int Show(const QString& text, const QString&, unsigned flags) override
    {
        EXPECT_EQ(flags & 0xF0, platform::MB_ICONERROR);
        texts << text;
        return platform::IDOK;
    }
};

TEST(PlatformApplicationSmoke, WithoutHandlerItIsShownAndWithAFailingOneItGoesToStandardError)
{
    Thrower t;
    t.raise = [] { throw platform::Exception(QStringLiteral("önce log yok")); };
    Boxes boxes;
    platform::ScopedInstall<platform::MessageBoxes> installed(&boxes);
    {
        // With no handler, the message goes to standard error and also to an error box.
        HandlerGuard none;
        testing::internal::CaptureStderr();
        QEvent e(Throw);
        QCoreApplication::sendEvent(&t, &e);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("önce log yok"), std::string::npos);
        EXPECT_EQ(boxes.texts, QStringList{"önce log yok"});
    }
    {
        // A handler that throws itself still lets the original message reach standard error, and
        // no second box appears. The earlier handler is put back by hand because no guard holds
        // it.
        const auto previous = platform::Application::SetExceptionHandler(
            [](QObject*, const QString&) { throw std::runtime_error("handler broke"); });
        testing::internal::CaptureStderr();
        QEvent e(Throw);
        QCoreApplication::sendEvent(&t, &e);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("önce log yok"), std::string::npos);
        platform::Application::SetExceptionHandler(previous);
    }
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(t.handled, 2);
}

// Qt's own standard buttons speak Turkish from the application object's start, as Turkish Windows
// labels its own; asking again loads nothing twice.
TEST(QtTranslation, StandardButtonsSpeakTurkish)
{
    // Builds a new button box on each call, so the labels show the translator installed at that
    // moment.
    const auto texts = [] {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        box.show();
        return QStringList{box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text(),
                           box.button(QDialogButtonBox::Close)->text()};
    };
    EXPECT_EQ(texts(), QStringList({"Tamam", "İptal", "Kapat"})) << texts().join('|').toStdString();
    QTranslator* loaded = platform::LoadQtTranslation();
    ASSERT_NE(loaded, nullptr);
    // A second call returns the same translator and installs nothing new: qApp has exactly one
    // direct translator child.
    EXPECT_EQ(platform::LoadQtTranslation(), loaded);
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // Removed, Qt speaks English again; loaded again, Turkish.
    delete loaded;
    EXPECT_EQ(texts(), QStringList({"OK", "Cancel", "Close"}));
    // After the translator is deleted, loading again gives a new one and Turkish labels return.
    ASSERT_NE(platform::LoadQtTranslation(), nullptr);
    EXPECT_EQ(texts(), QStringList({"Tamam", "İptal", "Kapat"}));
}
