// The masked edit's template: required and optional positions, case, escapes, the blank and the
// save-literals fields.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/TsMaskEdit.h"

TEST(TsMaskEdit, TemplateDecidesWhatEachPositionTakes)
{
    platform::TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    platform::ScopedFormatSettings scoped(fs);
    struct Case {
        const char* mask;
        const char* given;
        const char* text;
        const char* shown;
        bool valid;
    } cases[] = {
        {"!99/99;1;_", "1234", "12-34", "12-34", true},
        {"!99/99;1;_", "1", "1 -  ", "1_-__", true},  // 9 is optional
        {"00:00;1;_", "1", "1 :  ", "1_:__", false},  // 0 is required
        {">LL\\-999;1;*", "ab-12", "AB-12 ", "AB-12*", true},
        {"<ll;1; ", "AB", "ab", "ab", true},
        {"99/99;0;_", "1234", "1234", "12-34", true},  // literals are not part of the text
        {"99a;1;_", "1xy", "1 y", "1_y", true},        // a character its position does not take is left out
    };
    for (const Case& c : cases) {
        TsMaskEdit edit;
        edit.SetEditMask(QString::fromLatin1(c.mask));
        edit.SetText(QString::fromLatin1(c.given));
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.text)) << c.mask;
        EXPECT_EQ(edit.EditText(), QString::fromLatin1(c.shown)) << c.mask;
        if (c.valid)
            EXPECT_NO_THROW(edit.ValidateEdit()) << c.mask;
        else
            EXPECT_THROW(edit.ValidateEdit(), platform::EConvertError) << c.mask;
    }
}
