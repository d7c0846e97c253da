// Test main of the layers with widgets: the program's application object (exceptions escaping
// event handlers are routed, never past the loop), on the offscreen platform when no display is set.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
