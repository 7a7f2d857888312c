#include "platform/i18n/translator.h"

#include "platform/core/context.h"

namespace cw {

Translator& Translator::Current() { return Context::Current().Get<Translator>(); }

bool Translator::SetLanguage(const std::string& language, std::string* error) {
    if (language.empty() || language == kEnglish) {
        if (catalog_ || language_ != kEnglish) ++version_;
        catalog_.reset();
        language_ = kEnglish;
        return true;
    }
    std::string why;
    auto catalog = MoCatalog::LoadFile(catalogDir_ + "/" + language + ".mo", &why);
    if (!catalog) {
        if (error) *error = why;
        SetLanguage(kEnglish);
        return false;
    }
    SetCatalog(language, std::move(*catalog));
    return true;
}

void Translator::SetCatalog(std::string language, MoCatalog catalog) {
    language_ = std::move(language);
    catalog_ = std::move(catalog);
    ++version_;
}

std::string_view Translator::Get(std::string_view english) const {
    if (catalog_)
        if (const std::string* found = catalog_->Find(english)) return *found;
    return english;
}

bool Translator::Has(std::string_view english) const {
    return catalog_ && catalog_->Find(english) != nullptr;
}

std::string Translator::Format(std::string_view format,
                               const std::vector<std::string>& args) const {
    return Fill(Get(format), args);
}

std::string Translator::Fill(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t n = 0;
            bool digits = close != std::string_view::npos && close > i + 1 && close - i <= 4;
            for (std::size_t k = i + 1; digits && k < close; ++k) {
                if (format[k] < '0' || format[k] > '9') digits = false;
                else n = n * 10 + static_cast<std::size_t>(format[k] - '0');
            }
            if (digits && n < args.size()) {
                out += args[n];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace cw
