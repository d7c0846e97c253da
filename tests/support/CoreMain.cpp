// Test main of the layers without widgets: a plain core application, so that these test programs
// link neither Qt Widgets nor Qt Gui.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
