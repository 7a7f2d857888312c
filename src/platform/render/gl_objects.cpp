#include "platform/render/gl_objects.h"

#include "platform/render/gl.h"

namespace cw::render {

std::uint32_t MakeTexture(Texels texels, int width, int height, const void* pixels,
                          Sampling sampling, bool repeat) {
    GLint internalFormat = GL_RGBA8;
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    if (texels == Texels::Red8) {
        internalFormat = GL_R8;
        format = GL_RED;
    } else if (texels == Texels::ShadowDepth) {
        internalFormat = GL_DEPTH_COMPONENT16;
        format = GL_DEPTH_COMPONENT;
        type = GL_UNSIGNED_SHORT;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint magnify = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint minify = magnify;
    if (sampling == Sampling::LinearMipmapped || sampling == Sampling::LinearNearestMip) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = sampling == Sampling::LinearMipmapped ? GL_LINEAR_MIPMAP_LINEAR
                                                       : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    if (texels == Texels::ShadowDepth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

VertexBuffers MakeVertexBuffers(bool indexed) {
    VertexBuffers buffers;
    glGenVertexArrays(1, &buffers.vao);
    glGenBuffers(1, &buffers.vbo);
    if (indexed) glGenBuffers(1, &buffers.ebo);
    glBindVertexArray(buffers.vao);
    if (indexed) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ebo);
    return buffers;
}

void DestroyVertexBuffers(VertexBuffers& buffers) {
    if (buffers.ebo != 0) glDeleteBuffers(1, &buffers.ebo);
    if (buffers.vbo != 0) glDeleteBuffers(1, &buffers.vbo);
    if (buffers.vao != 0) glDeleteVertexArrays(1, &buffers.vao);
    buffers = VertexBuffers{};
}

void BindAttributes(std::uint32_t buffer, std::size_t stride, std::span<const Attribute> attributes,
                    std::size_t base, bool perInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(base + a.offset));
        glVertexAttribDivisor(a.location, perInstance ? 1 : 0);
    }
}

void Upload(BufferKind kind, std::uint32_t buffer, const void* data, std::size_t bytes,
            Usage usage) {
    const GLenum target = kind == BufferKind::Index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data,
                 usage == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW);
}

}  // namespace cw::render
