#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace cw {

// Something drawn on a canvas; with raycastTarget it also catches pointers.
class Graphic : public Behaviour {
    CW_COMPONENT(Graphic, Behaviour)
public:
    Color color{1.0f};
    bool raycastTarget = true;
};

class Image : public Graphic {
    CW_COMPONENT(Image, Graphic)
public:
    Asset sprite;
    float fillAmount = 1;  // horizontal fill, for progress bars
};

// Shows a picture file, or a texture downloaded at run time.
class RawImage : public Graphic {
    CW_COMPONENT(RawImage, Graphic)
public:
    Asset texture;
    // A picture that arrived at run time (encoded PNG/JPEG bytes); takes precedence over `texture`.
    void SetRuntimeImage(std::string encodedBytes);
    const std::string& runtimeImage() const { return runtimeImage_; }
    // A picture made at run time as pixels (a video's frame); replaces the encoded one.
    void SetRuntimePixels(render::ImageRGBA pixels);
    const render::ImageRGBA& runtimePixels() const { return runtimePixels_; }
    // Counts SetRuntimeImage calls, so the renderer knows when to upload again.
    unsigned long long runtimeImageVersion() const { return runtimeImageVersion_; }

private:
    std::string runtimeImage_;
    render::ImageRGBA runtimePixels_;
    unsigned long long runtimeImageVersion_ = 0;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Translator;

// `text` is the English source; it is drawn in the session's language (Shown).
class Text : public Graphic {
    CW_COMPONENT(Text, Graphic)
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Draw smaller, when needed, so the wrapped text stays inside its rectangle.
    bool bestFit = false;
    // A dark rim round the letters, so text laid straight over the 3D view reads on any ground.
    bool outline = false;

    // Text put together at run time ("Sand 45%", a help page): `compose` builds it in a given
    // language; `text` gets the English build, and while `text` still holds it the drawn text is
    // built again in the session's language. Setting `text` directly ends the composition.
    using Composer = std::function<std::string(const Translator&)>;
    void SetComposed(Composer compose);
    // A format with placeholders {0}, {1}, ... (translated as a whole) and its arguments.
    void SetFormatted(std::string_view format, std::vector<std::string> args);
    // What the player reads in `translator`'s language.
    std::string Shown(const Translator& translator) const;

private:
    Composer compose_;
    std::string composedEnglish_;
};

}  // namespace cw
