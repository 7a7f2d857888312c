#include "platform/render/shaders.h"

#include "platform/render/gl.h"

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

namespace cw::render {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum stage, std::string_view body, std::string* log) {
    const std::string source = std::string(kGlslHeader) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        *log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() { reset(); }

Program::Program(Program&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        reset();
        id_ = std::exchange(other.id_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

void Program::reset() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

bool Program::Build(std::string_view name, std::string_view vertexBody,
                    std::string_view fragmentBody, std::string* error) {
    reset();
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, &log);
    if (vs == 0) {
        if (error != nullptr) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, &log);
    if (fs == 0) {
        glDeleteShader(vs);
        if (error != nullptr) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        if (error != nullptr) *error = std::string(name) + " link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

void Program::Use() const { glUseProgram(id_); }

Program* LazyProgram::Get() {
    if (!tried_) {
        tried_ = true;
        std::string error;
        if (!program_.Build(name_, vertex_, fragment_, &error))
            std::fprintf(stderr, "drawing without the %.*s pass: %s\n",
                         static_cast<int>(name_.size()), name_.data(), error.c_str());
    }
    return program_.valid() ? &program_ : nullptr;
}

int Program::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

void Program::Set(const char* name, int v) { glUniform1i(location(name), v); }
void Program::Set(const char* name, float v) { glUniform1f(location(name), v); }
void Program::Set(const char* name, glm::vec2 v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void Program::Set(const char* name, glm::vec3 v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void Program::Set(const char* name, glm::vec4 v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void Program::Set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace cw::render
