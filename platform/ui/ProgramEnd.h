#pragma once
// How the program ends when it cannot go on (the database connection is lost): every event loop is
// left with an exit code, so that main returns and the program ends in order. Tests install a double.
#include "platform/core/Seam.h"

namespace platform {

class ProgramEnd : public Seam<ProgramEnd> {
public:
    virtual ~ProgramEnd() = default;
    virtual void Exit(int code) = 0;

    // QCoreApplication::exit.
    static ProgramEnd& Default();
};

}  // namespace platform
