#pragma once

// Engine-internal: the renderer's GL programs.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cw::render {

// Prepended to every shader. The bodies use only what GLSL ES 3.00 also has (shadow samplers
// carry their own precision), so the browser's WebGL 2 differs in this line alone.
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kGlslHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr std::string_view kGlslHeader = "#version 330 core\n";
#endif

// A linked GL program with its uniform locations cached by name. Move-only.
class Program {
public:
    Program() = default;
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure *error names the program and holds the driver's log.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               std::string* error);

    void Use() const;
    bool valid() const { return id_ != 0; }
    std::uint32_t id() const { return id_; }

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, glm::vec2 v);
    void Set(const char* name, glm::vec3 v);
    void Set(const char* name, glm::vec4 v);
    void Set(const char* name, const glm::mat4& v);

private:
    int location(const char* name);
    void reset();

    std::uint32_t id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

// A program built the first time it is asked for, so a run that never draws its pass never
// compiles it. A build that fails is told once on stderr; the pass is then left out.
class LazyProgram {
public:
    LazyProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody)
        : name_(name), vertex_(vertexBody), fragment_(fragmentBody) {}

    Program* Get();  // null when it does not build

private:
    std::string_view name_, vertex_, fragment_;  // sources the program outlives
    Program program_;
    bool tried_ = false;
};

}  // namespace cw::render
