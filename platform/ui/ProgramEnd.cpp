/*
 * Default ProgramEnd: one shared instance whose Exit stops Qt's event processing with the given
 * code.
 */
#include "platform/ui/ProgramEnd.h"

#include <QCoreApplication>

namespace platform {

namespace {

class ApplicationExit : public ProgramEnd {
public:
    void Exit(int code) override { QCoreApplication::exit(code); }
};

}  // namespace

ProgramEnd& ProgramEnd::Default()
{
    static ApplicationExit end;
    return end;
}

}  // namespace platform
