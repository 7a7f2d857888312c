/*
 * Registers the fields that choose which model node is drawn and how; uploading and drawing happen
 * elsewhere.
 */
#include "platform/graphics/model_renderer.h"

namespace cw {

CW_REFLECT(ModelRenderer, "ModelRenderer") {
    r.field("model", &ModelRenderer::model)
        .field("node", &ModelRenderer::node)
        .field("castShadows", &ModelRenderer::castShadows)
        .field("detail", &ModelRenderer::detail)
        .field("detailTile", &ModelRenderer::detailTile);
}

}  // namespace cw
