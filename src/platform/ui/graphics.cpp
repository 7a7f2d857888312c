#include "platform/ui/graphics.h"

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

}  // namespace cw
