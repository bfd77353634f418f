/*
 * Turns .glsl files into Shader assets, compiles their keyword variants on demand and stores the
 * property values and keywords that are shared by all shaders. Loading only parses text; GL is
 * first needed when Variant builds a ShaderProgram. Changing a global value or keyword touches no
 * program: a caller of Variant turns the enabled keywords into a mask itself and reads the values
 * through Globals.
 */
#include "engine/render/shader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

struct ShaderGlobals {
    PropertyValues values;
    std::vector<std::string> keywords;
};

// An exception from here passes through the parser to LoadShader, which rethrows it with the name
// of the shader being loaded.
std::string ReadInclude(const std::string& name) {
    const AssetFile* file = Resources::FindFile("shaders/" + name);
    if (!file) throw std::runtime_error("there is no shaders/" + name + " to include");
    return file->Read();
}

std::unique_ptr<Asset> LoadShader(const AssetFile& file) {
    try {
        return std::make_unique<Shader>(ShaderSource::Parse(file.Read(), ReadInclude));
    } catch (const std::runtime_error& error) {
        throw ContentError(fmt::format("{}: {}", file.Name(), error.what()));
    }
}

const AssetFormat glslFormat(".glsl", &Shader::StaticType, &LoadShader);

}  // namespace

const PropertyValues::Value* PropertyValues::Find(PropertyId id) const {
    const auto found = std::ranges::find(_values, id, &Value::id);
    return found == _values.end() ? nullptr : &*found;
}

// Adding may move the list, so pointers and references from earlier lookups must not be kept
// across it.
PropertyValues::Value& PropertyValues::operator[](PropertyId id) {
    const auto found = std::ranges::find(_values, id, &Value::id);
    return found == _values.end() ? _values.emplace_back(Value{id}) : *found;
}

QUARN_DESCRIBE(Shader) {}

Shader::Shader(ShaderSource source) : _source(std::move(source)) {}

Shader::~Shader() = default;

ShaderProgram* Shader::Variant(KeywordMask keywords) {
    // A null program marks a failed compile and is returned as it is, so it is neither retried nor
    // logged again. An entry whose context is gone is dropped and compiled afresh.
    if (const auto known = std::ranges::find(_variants, keywords, &Compiled::keywords); known != _variants.end()) {
        if (!known->program || known->program->IsLoaded()) return known->program.get();
        _variants.erase(known);
    }
    // The entry is stored before compiling, so that a failure leaves its null program behind.
    Compiled& variant = _variants.emplace_back(Compiled{keywords});
    try {
        variant.program = std::make_unique<ShaderProgram>(_source, keywords);
    } catch (const std::runtime_error& error) {
        EngineLog::Error("Render", "{}.glsl does not compile: {}", AssetId(), error.what());
    }
    return variant.program.get();
}

void Shader::SetGlobalVector(PropertyId id, Vector4 value) { Service<ShaderGlobals>().values[id].numbers = value; }

Vector4 Shader::GetGlobalVector(PropertyId id) {
    const auto* value = Globals().Find(id);
    return value ? value->numbers : Vector4(0);
}

const PropertyValues& Shader::Globals() { return Service<ShaderGlobals>().values; }

void Shader::EnableKeyword(std::string_view keyword) {
    // The test keeps each keyword in the list once, however often it is enabled; one
    // DisableKeyword therefore undoes several calls.
    if (!IsKeywordEnabled(keyword)) Service<ShaderGlobals>().keywords.emplace_back(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) { std::erase(Service<ShaderGlobals>().keywords, keyword); }

bool Shader::IsKeywordEnabled(std::string_view keyword) { return std::ranges::count(GlobalKeywords(), keyword) != 0; }

const std::vector<std::string>& Shader::GlobalKeywords() { return Service<ShaderGlobals>().keywords; }

}  // namespace Quarn
