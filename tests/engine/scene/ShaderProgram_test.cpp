/*
 * Checks a shader program object that keeps its sources, lists the uniforms they declare and
 * records the values set on them. The programs are built from strings or from files, and the
 * recorded values are read back through the getters. A program whose file can't be read must still
 * be a usable object: it reports itself invalid and refuses to link, but accepts uniform values.
 */
#include "engine/scene/ShaderProgram.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace {

using engine::ShaderProgram;
using engine::Vec2;

class ShaderProgramTest : public velmora_test::EngineTest {};

const char* kVertex = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix; // the usual matrix
varying vec2 v_texCoord;
void main() { gl_Position = u_MVPMatrix * a_position; })";

// Exercises the declaration scan: a precision word before the type, two names in one declaration,
// and a uniform inside a block comment that must not count.
const char* kFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform lowp float percGray;
uniform float percSize, blendGap;
/* uniform float commentedOut; */
uniform vec2 position;
uniform sampler2D u_texture;
void main() { gl_FragColor = vec4(percGray); })";

TEST_F(ShaderProgramTest, KeepsSourcesAndTheUniformsTheyDeclare) {
    auto* p = ShaderProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_TRUE(p->isValid());
    EXPECT_EQ(p->getVertexSource(), kVertex);
    const auto& u = p->getDeclaredUniforms();
    // Both sources feed one map from name to type: u_MVPMatrix comes from the vertex source, the
    // others from the fragment source. The lowp in front of percGray isn't part of its type.
    EXPECT_EQ(u.at("percGray"), "float");
    EXPECT_EQ(u.at("percSize"), "float");
    EXPECT_EQ(u.at("blendGap"), "float");
    EXPECT_EQ(u.at("position"), "vec2");
    EXPECT_EQ(u.at("u_MVPMatrix"), "mat4");
    EXPECT_FALSE(p->declaresUniform("commentedOut"));
    p->bindAttribLocation("a_position", 0);
    EXPECT_EQ(p->getAttribLocation("a_position"), 0);
    // A name that was never bound answers -1, as OpenGL does.
    EXPECT_EQ(p->getAttribLocation("a_color"), -1);
    EXPECT_TRUE(p->link());
}

TEST_F(ShaderProgramTest, RecordsFloatAndVec2UniformValues) {
    auto* p = ShaderProgram::createWithByteArrays(kVertex, kFragment);
    EXPECT_FALSE(p->hasFloat("percGray"));
    // Declaring a uniform doesn't give it a value, so the caller's fallback is returned until the
    // first set.
    EXPECT_FLOAT_EQ(p->getUniformFloat("percGray", -1.f), -1.f);
    p->setUniformFloat("percGray", 13.5f);
    p->setUniformFloat("percSize", 1.f);
    p->setUniformFloat("percSize", 0.75f);
    p->setUniformVec2("position", Vec2(540, 960));
    EXPECT_FLOAT_EQ(p->getUniformFloat("percGray"), 13.5f);
    EXPECT_FLOAT_EQ(p->getUniformFloat("percSize"), 0.75f);
    EXPECT_EQ(p->getUniformVec2("position"), Vec2(540, 960));
    // percSize was set twice but counts once, and the vec2 is kept apart, which leaves two.
    EXPECT_EQ(p->getFloatUniforms().size(), 2u);
}

TEST_F(ShaderProgramTest, FromFilesAndMissingFiles) {
    std::string vert = tempDir() + "/a.vert", frag = tempDir() + "/a.frag";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(vert) << kVertex;
    std::ofstream(frag) << kFragment;
    auto* p = ShaderProgram::createWithFilenames(vert, frag);
    EXPECT_TRUE(p->isValid());
    EXPECT_TRUE(p->declaresUniform("blendGap"));

    engine::LogCapture::clear();
    auto* missing = ShaderProgram::createWithFilenames("shaders/none.vert", frag);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isValid());
    EXPECT_FALSE(missing->link());
    // The fragment file exists, so just the vertex file is reported.
    EXPECT_EQ(engine::LogCapture::count("Shader: cannot read"), 1u);
    missing->setUniformFloat("darkness", 0.5f);  // harmless
    EXPECT_FLOAT_EQ(missing->getUniformFloat("darkness"), 0.5f);
}

}  // namespace
