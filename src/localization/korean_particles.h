#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

/// A Korean particle takes its form from the sound before it: 이, 을, 은, 과 and 으로 after a final consonant (a
/// batchim), 가, 를, 는, 와 and 로 after a vowel, and 로 after ㄹ too. A text that inserts a word cannot know it, so
/// it writes both, as "{0}이(가)"; once the word is in, this keeps the form that fits the syllable, digit or Latin
/// letter before it. Rich-text tags and closing quotes between the two are looked through.
std::string ChooseKoreanParticles(std::string_view text);
/// Every way the text can read once its particles are chosen, as "{0}이 없어요" and "{0}가 없어요" for "{0}이(가)
/// 없어요"; the text itself alone when it has none.
std::vector<std::string> KoreanParticleSpellings(std::string_view text);

}  // namespace Quarn::Corvane
