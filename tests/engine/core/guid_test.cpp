/*
 * Checks that a GUID is read from its hyphenated, braced and bare hexadecimal forms and always
 * written back in lower case with hyphens. Seeding is static, so the second test ends the seed
 * with nullopt before it expects two GUIDs to differ.
 */
#include "engine/core/guid.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

TEST(Guid, ReadsEveryTextFormAndNothingElse) {
    const std::string text = "0f8fad5b-d9cb-469f-a165-70867728950e";
    for (const std::string& form : {text, "{" + text + "}", std::string("0F8FAD5BD9CB469FA16570867728950E")}) {
        EXPECT_EQ(Guid::TryParse(form).value().ToString(), text);
    }
    // The last form has the right length, 36, but zeros where the hyphens belong.
    for (const std::string& form : {std::string(), text + "0", "g" + text.substr(1), std::string(36, '0')}) {
        EXPECT_FALSE(Guid::TryParse(form)) << form;
    }
}

TEST(Guid, RepeatsOnlyWhenSeeded) {
    Guid::SetSeed(7);
    const Guid first = Guid::NewGuid();
    Guid::SetSeed(7);
    EXPECT_EQ(Guid::NewGuid(), first);
    Guid::SetSeed(std::nullopt);
    EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
}

}  // namespace
}  // namespace Quarn
