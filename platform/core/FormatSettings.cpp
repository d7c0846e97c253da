/*
 * One process-wide TFormatSettings, made on first use and returned writable.
 */
#include "platform/core/FormatSettings.h"

namespace platform {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

}  // namespace platform
