#include "platform/ui/graphics.h"

#include "platform/i18n/translator.h"

namespace cw {

CW_REFLECT(Graphic, "Graphic") {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

CW_REFLECT(Image, "Image") {
    r.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount);
}

CW_REFLECT(RawImage, "RawImage") { r.field("texture", &RawImage::texture); }

void RawImage::SetRuntimeImage(std::string encodedBytes) {
    runtimeImage_ = std::move(encodedBytes);
    runtimePixels_ = {};
    ++runtimeImageVersion_;
}

void RawImage::SetRuntimePixels(render::ImageRGBA pixels) {
    runtimePixels_ = std::move(pixels);
    runtimeImage_.clear();
    ++runtimeImageVersion_;
}

CW_REFLECT(Text, "Text") {
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bestFit", &Text::bestFit)
        .field("outline", &Text::outline);
}

void Text::SetComposed(Composer compose) {
    const Translator english;
    text = compose(english);
    composedEnglish_ = text;
    compose_ = std::move(compose);
}

void Text::SetFormatted(std::string_view format, std::vector<std::string> args) {
    SetComposed([format = std::string(format), args = std::move(args)](const Translator& t) {
        return t.Format(format, args);
    });
}

std::string Text::Shown(const Translator& translator) const {
    if (compose_ && text == composedEnglish_) return compose_(translator);
    return std::string(translator.Get(text));
}

}  // namespace cw
