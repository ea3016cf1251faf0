/*
 * Holds the sources of a shader pair, the uniforms they declare and the values set for them,
 * without compiling anything. Initialisation stores both texts and, when neither is empty, scans
 * them into one shared table of names and types. link then reports whether that check passed.
 * Uniform values live in separate maps by type and are not checked against the declared names.
 */
#include "engine/scene/ShaderProgram.h"

#include <cctype>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

ShaderProgram* ShaderProgram::createWithByteArrays(const std::string& vertexSource,
                                                   const std::string& fragmentSource) {
    auto* program = new ShaderProgram();
    // The result is ignored, so empty sources still give a program object, one whose link fails.
    program->initWithByteArrays(vertexSource, fragmentSource);
    program->autorelease();
    return program;
}

ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                  const std::string& fragmentFile) {
    auto* files = FileUtils::getInstance();
    std::string vertex, fragment;
    if (files->isFileExist(vertexFile)) vertex = files->getStringFromFile(vertexFile);
    if (files->isFileExist(fragmentFile)) fragment = files->getStringFromFile(fragmentFile);
    // A missing file and an empty one look the same here. The program keeps whatever was read, but
    // no uniforms are scanned.
    if (vertex.empty() || fragment.empty()) {
        log("Shader: cannot read %s or %s", vertexFile.c_str(), fragmentFile.c_str());
        auto* program = new ShaderProgram();
        program->vertexSource_ = vertex;
        program->fragmentSource_ = fragment;
        program->autorelease();
        return program;
    }
    return createWithByteArrays(vertex, fragment);
}

bool ShaderProgram::initWithByteArrays(const std::string& vertexSource,
                                       const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    // Declarations from earlier sources go, while uniform values already set stay.
    declared_.clear();
    valid_ = !vertexSource.empty() && !fragmentSource.empty();
    if (!valid_) {
        log("Shader: empty shader source");
        return false;
    }
    scanUniforms(vertexSource);
    // Runs second, so a name declared in both sources keeps the fragment shader's type.
    scanUniforms(fragmentSource);
    return true;
}

// Collects "uniform <type> <name>[, <name>...];" declarations (precision
// qualifiers and array sizes allowed); comments and preprocessor lines are
// skipped.
void ShaderProgram::scanUniforms(const std::string& source) {
    std::string text;
    text.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        bool lineStart = i == 0 || source[i - 1] == '\n';
        if (source.compare(i, 2, "//") == 0 || (lineStart && source[i] == '#')) {
            while (i < source.size() && source[i] != '\n') ++i;
            // The skipped line's break is put back, so the text around it does not run together.
            text += '\n';
        } else if (source.compare(i, 2, "/*") == 0) {
            size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 1;
            text += ' ';
        } else {
            text += source[i];
        }
    }
    std::istringstream statements(text);
    std::string statement;
    while (std::getline(statements, statement, ';')) {
        std::istringstream words(statement);
        std::string word;
        if (!(words >> word) || word != "uniform") continue;
        std::string type;
        // Leaves type at the first word that is not a precision qualifier: "uniform lowp vec4 a,
        // b[4];" gives vec4, then the names a and b.
        while (words >> type && (type == "lowp" || type == "mediump" || type == "highp")) {
        }
        std::string rest, part;
        std::getline(words, rest);
        std::istringstream names(rest);
        while (std::getline(names, part, ',')) {
            std::string name;
            // Takes the first run of name characters, so leading blanks are passed over and "["
            // ends the name.
            for (char c : part) {
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                    name += c;
                else if (!name.empty())
                    break;
            }
            if (!name.empty()) declared_[name] = type;
        }
    }
}

// An unknown name gives -1, as in OpenGL.
int ShaderProgram::getAttribLocation(const std::string& name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? -1 : it->second;
}

bool ShaderProgram::link() {
    // Taken over only here, so after a new initialisation linked_ keeps its old value until link
    // is called again.
    linked_ = valid_;
    return linked_;
}

void ShaderProgram::setUniformFloat(const std::string& name, float value) { floats_[name] = value; }

void ShaderProgram::setUniformVec2(const std::string& name, const Vec2& value) {
    vec2s_[name] = value;
}

// The fallback means the name was never set; a uniform set to 0 gives 0.
float ShaderProgram::getUniformFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vec2 ShaderProgram::getUniformVec2(const std::string& name, const Vec2& fallback) const {
    auto it = vec2s_.find(name);
    return it == vec2s_.end() ? fallback : it->second;
}

// Looks only among the ints: a name set through setUniformFloat is not found here.
int ShaderProgram::getUniformInt(const std::string& name, int fallback) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? fallback : it->second;
}

}  // namespace engine
