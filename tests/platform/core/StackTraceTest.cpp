/*
 * Tests that platform::CurrentExceptionStack, called inside a catch handler, returns the stack
 * recorded where the caught exception was thrown, as demangled frame lines with the innermost
 * frame first. StackOfCaught runs a body and returns that stack from its handler, so each test
 * only has to build a throw and inspect the lines. The tests cover the line layout and offsets,
 * recursion depth, a second exception handled inside a handler, per-thread recording, switching
 * tracking off with SetExceptionStackTracking, and throws raised inside a shared library. Tracking
 * is switched back on in the same test that switches it off, so later tests still see stacks.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/StackTrace.h"

// Exported and not inlined, so the stack shows them by name.
__attribute__((noinline)) void StackTraceThrowingHelper(int depth)
{
    // Recursing depth times before throwing leaves depth+1 frames of this function on the stack;
    // depth 3 gives the four that the recursion test counts.
    if (depth > 0) {
        StackTraceThrowingHelper(depth - 1);
        asm volatile("" ::: "memory");  // no tail call: every level keeps its frame
    } else
        throw platform::Exception(QStringLiteral("deep"));
}

namespace stacktracetest {
// A member function inside a named namespace, so the first frame's demangled name carries the
// namespace, the class and the parameter type.
struct Widget {
    __attribute__((noinline)) void Click(const QString& what) { throw std::runtime_error(what.toStdString()); }
};
}  // namespace stacktracetest

namespace {

// Returns the stack of whatever the body throws, read while still inside the handler; a body that
// does not throw gives an empty list.
QStringList StackOfCaught(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        // Must be called in the catch block, while the caught exception is current.
        return platform::CurrentExceptionStack();
    }
    return {};
}

}  // namespace

TEST(StackTrace, HandlerSeesTheThrowersDemangledNameWithLayout)
{
    const QStringList stack = StackOfCaught([] {
        stacktracetest::Widget w;
        w.Click(QStringLiteral("boom"));
    });
    // ASSERT, so first() below is never called on an empty list.
    ASSERT_FALSE(stack.isEmpty());
    // Innermost first: the thrower is the first frame.
    EXPECT_TRUE(stack.first().contains(QLatin1String("stacktracetest::Widget::Click(QString const&)")))
        << stack.join('\n').toStdString();
    // "[address] function (file:line) + $offset + $offset"
    static const QRegularExpression layout(
        QStringLiteral(R"(^\[[0-9A-F]{16}\] \S.* \(StackTraceTest\.cpp:\d+\)( \+ \$[0-9A-F]+){0,2}$)"));
    // The pattern needs sixteen uppercase hex digits in brackets, a name, this file with a line
    // number, and zero to two "+ $hex" offsets.
    EXPECT_TRUE(layout.match(stack.first()).hasMatch()) << stack.first().toStdString();
    // Every frame, including those outside this file, must open with its bracketed address.
    for (const QString& line : stack)
        EXPECT_TRUE(line.startsWith(QLatin1Char('['))) << line.toStdString();
}

TEST(StackTrace, FramesCarryTheOffsetsFromFunctionAndLineStart)
{
    const QStringList stack = StackOfCaught([] { StackTraceThrowingHelper(2); });
    // The helper's own frames: "(file:line) + $from function start + $from line start"; the call
    // lies in the line, so less far from the line's start than from the function's.
    static const QRegularExpression twoOffsets(QStringLiteral(
        R"(StackTraceThrowingHelper\(int\) \(StackTraceTest\.cpp:\d+\) \+ \$([0-9A-F]+) \+ \$([0-9A-F]+)$)"));
    // Depth 2 gives three helper frames; at least two of them must show both offsets.
    int found = 0;
    for (const QString& line : stack)
        if (const auto m = twoOffsets.match(line); m.hasMatch()) {
            ++found;
            // Capture 2 is the offset from the line start and capture 1 the offset from the
            // function start, both hex; $40 then $8 passes, since 8 < 0x40.
            EXPECT_LT(m.captured(2).toULongLong(nullptr, 16), m.captured(1).toULongLong(nullptr, 16))
                << line.toStdString();
            // A zero line offset would put the address at the very start of the line, which a call
            // made within the line rules out.
            EXPECT_GT(m.captured(2).toULongLong(nullptr, 16), 0u) << line.toStdString();
        }
    EXPECT_GE(found, 2) << stack.join('\n').toStdString();
}

TEST(StackTrace, EveryLevelOfARecursiveThrowerIsListed)
{
    const QStringList stack = StackOfCaught([] { StackTraceThrowingHelper(3); });
    // filter keeps the lines that contain the name, so each of the four nested helper frames must
    // be listed.
    EXPECT_GE(stack.filter(QStringLiteral("StackTraceThrowingHelper(int)")).size(), 4)
        << stack.join('\n').toStdString();
}

TEST(StackTrace, NestedExceptionsKeepTheirOwnStacks)
{
    QStringList outer, inner;
    try {
        StackTraceThrowingHelper(0);
    } catch (...) {
        // A second exception thrown and handled inside the handler does not replace the first.
        inner = StackOfCaught([] {
            stacktracetest::Widget w;
            w.Click(QStringLiteral("inner"));
        });
        // Read after the inner exception is finished, so it checks that the outer stack survived
        // it.
        outer = platform::CurrentExceptionStack();
    }
    ASSERT_FALSE(outer.isEmpty());
    ASSERT_FALSE(inner.isEmpty());
    EXPECT_TRUE(outer.first().contains(QLatin1String("StackTraceThrowingHelper"))) << outer.first().toStdString();
    EXPECT_TRUE(inner.first().contains(QLatin1String("Widget::Click"))) << inner.first().toStdString();
}

TEST(StackTrace, StacksBelongToTheirThreadAndTrackingCanBeSwitchedOff)
{
    QStringList other;
    // The throw runs on a second thread, which is joined before other is read, so the by-reference
    // capture is complete.
    std::thread([&] { other = StackOfCaught([] { StackTraceThrowingHelper(1); }); }).join();
    EXPECT_TRUE(other.first().contains(QLatin1String("StackTraceThrowingHelper")));

    // With tracking off, the only check is that no line names the thrower; it passes whether or
    // not the list is empty.
    platform::SetExceptionStackTracking(false);
    const QStringList untracked = StackOfCaught([] {
        stacktracetest::Widget w;
        w.Click(QStringLiteral("x"));
    });
    // Switched back on before the checks, so later tests run with tracking on.
    platform::SetExceptionStackTracking(true);
    for (const QString& line : untracked)
        EXPECT_FALSE(line.contains(QLatin1String("Widget::Click"))) << line.toStdString();
}

TEST(StackTrace, ThrowsInsideSharedLibrariesAreRecordedToo)
{
    // std::vector::at throws from inside libstdc++.
    const QStringList stack = StackOfCaught([] {
        // at(3) on an empty vector throws std::out_of_range from library code; the recorded stack
        // must still reach this test's own frame, which the filter finds by the test body's name.
        std::vector<int> empty;
        (void)empty.at(3);
    });
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_FALSE(stack.filter(QStringLiteral("ThrowsInsideSharedLibrariesAreRecordedToo")).isEmpty())
        << stack.join('\n').toStdString();
}
