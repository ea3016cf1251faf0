#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Node;

// A shader program built from vertex and fragment source text. Nothing is
// compiled: the program keeps its sources, the uniforms they declare, the
// attribute bindings and every uniform value set, so callers and tests can
// read what a draw would have used. Empty source text (a missing shader file)
// gives an invalid program and one log line; setting values on it is harmless.
class ShaderProgram : public Ref {
public:
    static ShaderProgram* createWithByteArrays(const std::string& vertexSource,
                                               const std::string& fragmentSource);
    // Reads both sources through the engine's file utilities.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile,
                                              const std::string& fragmentFile);

    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    bool isValid() const { return valid_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    // Declared uniforms by name, with their GLSL type ("float", "vec2", ...).
    const std::map<std::string, std::string>& getDeclaredUniforms() const { return declared_; }
    bool declaresUniform(const std::string& name) const { return declared_.count(name) != 0; }

    void bindAttribLocation(const std::string& name, int index) { attributes_[name] = index; }
    int getAttribLocation(const std::string& name) const;
    bool link();
    bool isLinked() const { return linked_; }
    void updateUniforms() {}
    void use() { ++useCount_; }
    int getUseCount() const { return useCount_; }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformInt(const std::string& name, int value) { ints_[name] = value; }
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    bool hasVec2(const std::string& name) const { return vec2s_.count(name) != 0; }
    float getUniformFloat(const std::string& name, float fallback = 0.f) const;
    Vec2 getUniformVec2(const std::string& name, const Vec2& fallback = Vec2::ZERO) const;
    int getUniformInt(const std::string& name, int fallback = 0) const;
    const std::map<std::string, float>& getFloatUniforms() const { return floats_; }
    const std::map<std::string, Vec2>& getVec2Uniforms() const { return vec2s_; }

protected:
    ShaderProgram() = default;

private:
    void scanUniforms(const std::string& source);

    std::string vertexSource_;
    std::string fragmentSource_;
    bool valid_ = false;
    bool linked_ = false;
    int useCount_ = 0;
    std::map<std::string, std::string> declared_;
    std::map<std::string, int> attributes_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec2> vec2s_;
    std::map<std::string, int> ints_;
};

}  // namespace engine
