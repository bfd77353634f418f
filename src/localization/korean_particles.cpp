#include "localization/korean_particles.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace Quarn::Corvane {
namespace {

enum class Ending { Vowel, Consonant, Rieul };

struct Particle {
    std::string_view written;
    std::string_view afterConsonant;
    std::string_view afterVowel;
    bool rieulTakesVowelForm = false;  ///< Only 으로: after ㄹ it is 로.
};

// Either form may come first in a text.
constexpr std::array<Particle, 11> Particles{{
    {"이(가)", "이", "가"},
    {"가(이)", "이", "가"},
    {"을(를)", "을", "를"},
    {"를(을)", "을", "를"},
    {"은(는)", "은", "는"},
    {"는(은)", "은", "는"},
    {"과(와)", "과", "와"},
    {"와(과)", "과", "와"},
    {"(으)로", "으로", "로", true},
    {"(이)", "이", ""},
    {"(아)", "아", "야"},
}};

/// The code point that ends `text`, and where it starts; zero for none or for broken UTF-8.
std::pair<char32_t, size_t> LastCodePoint(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return {0, 0};
    --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const size_t length = text.size() - start;
    char32_t code = 0;
    if (lead < 0x80 && length == 1) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0 && length == 2) {
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0 && length == 3) {
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0 && length == 4) {
        code = lead & 0x07;
    } else {
        return {0, start};
    }
    for (size_t at = start + 1; at < text.size(); ++at)
        code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    return {code, start};
}

/// How the word that ends `before` sounds at its end, read as Korean reads it.
Ending EndingOf(std::string_view before) {
    while (!before.empty()) {
        // Tags such as </color> and closing quotes stand between a word and its particle.
        if (before.back() == '>') {
            const size_t open = before.rfind('<');
            if (open == std::string_view::npos) break;
            before = before.substr(0, open);
            continue;
        }
        const auto [code, start] = LastCodePoint(before);
        if (code == '\'' || code == '"' || code == U'’' || code == U'”' || code == U'」' || code == U'』' ||
            code == ')' || code == ']') {
            before = before.substr(0, start);
            continue;
        }
        if (code >= 0xAC00 && code <= 0xD7A3) {
            const uint32_t finalConsonant = (code - 0xAC00) % 28;
            if (finalConsonant == 0) return Ending::Vowel;
            return finalConsonant == 8 ? Ending::Rieul : Ending::Consonant;
        }
        if (code >= '0' && code <= '9') {
            // 영, 일, 이, 삼, 사, 오, 육, 칠, 팔, 구; a number that ends in 0 ends in 십, 백, 천 or 만.
            constexpr std::array<Ending, 10> digits{
                Ending::Consonant, Ending::Rieul,     Ending::Vowel, Ending::Consonant, Ending::Vowel,
                Ending::Vowel,     Ending::Consonant, Ending::Rieul, Ending::Rieul,     Ending::Vowel};
            return digits[code - '0'];
        }
        if (code < 0x80 && std::isalpha(static_cast<int>(code))) {
            // A Latin name as Korean spells it out: Odo is 오도, Kestin 케스틴, Blip 블립, Keys 키즈.
            switch (std::tolower(static_cast<int>(code))) {
                case 'l':
                    return Ending::Rieul;
                case 'm':
                case 'n':
                case 'k':
                case 'p':
                case 't':
                case 'b':
                case 'g':
                    return Ending::Consonant;
                default:
                    return Ending::Vowel;
            }
        }
        break;
    }
    // After a sign or nothing, the consonant's form still reads as Korean.
    return Ending::Consonant;
}

/// The particle written at the start of `text`, if any.
const Particle* ParticleAt(std::string_view text) {
    if (text.empty() || (text.front() != '(' && static_cast<unsigned char>(text.front()) < 0xE0)) return nullptr;
    for (const Particle& candidate : Particles) {
        if (text.starts_with(candidate.written)) return &candidate;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> KoreanParticleSpellings(std::string_view text) {
    std::vector<std::string> spellings{""};
    for (size_t at = 0; at < text.size();) {
        const Particle* particle = ParticleAt(text.substr(at));
        if (!particle) {
            for (std::string& spelling : spellings) spelling += text[at];
            ++at;
            continue;
        }
        std::vector<std::string> longer;
        for (const std::string& spelling : spellings) {
            longer.push_back(spelling + std::string(particle->afterConsonant));
            longer.push_back(spelling + std::string(particle->afterVowel));
        }
        spellings = std::move(longer);
        at += particle->written.size();
    }
    return spellings;
}

std::string ChooseKoreanParticles(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Particle* particle = ParticleAt(text.substr(at));
        if (!particle) {
            result += text[at++];
            continue;
        }
        const Ending ending = EndingOf(result);
        const bool vowelForm = ending == Ending::Vowel || (ending == Ending::Rieul && particle->rieulTakesVowelForm);
        result += vowelForm ? particle->afterVowel : particle->afterConsonant;
        at += particle->written.size();
    }
    return result;
}

}  // namespace Quarn::Corvane
