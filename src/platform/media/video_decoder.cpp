#include "platform/media/video_decoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/media/video_module.h"

namespace cw::media {

namespace {

// Where an installed program keeps its modules, relative to its prefix.
#ifndef CW_MODULE_DIR
#define CW_MODULE_DIR "lib"
#endif

std::vector<std::string> ModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path dir = exe.parent_path();
    return {(dir / kVideoModuleFile).string(),
            (dir.parent_path() / CW_MODULE_DIR / kVideoModuleFile).string()};
}

void WriteToLog(const char* line, void* log) { static_cast<LogSinks*>(log)->Write(line); }

}  // namespace

// The module stays mapped once loaded (RTLD_NODELETE), so FFmpeg is loaded once per process;
// each decoder holds its own reference all the same.
struct VideoDecoder::Impl {
    void* library = nullptr;
    const CwVideoModule* module = nullptr;
    void* video = nullptr;

    ~Impl() {
        if (video) module->close(video);
        if (library) dlclose(library);
    }

    bool Load(const std::string& path, std::string& error) {
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) {
            const char* why = dlerror();
            error = "the video decoder module cannot be loaded: " +
                    std::string(why ? why : path.c_str());
            return false;
        }
        using Entry = const CwVideoModule* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(library, kVideoModuleEntry));
        module = entry ? entry() : nullptr;
        if (!module) {
            error = path + " is not a video decoder module";
            return false;
        }
        if (module->abi != kVideoModuleAbi) {
            error = path + " is a video decoder module of another build (interface " +
                    std::to_string(module->abi) + ", this one needs " +
                    std::to_string(kVideoModuleAbi) + ")";
            module = nullptr;
            return false;
        }
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::string bytes, const VideoLimits& limits,
                                                 std::string& error, LogSinks* log) {
    const std::vector<std::string> candidates = ModuleCandidates();
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            return OpenWithModule(path, std::move(bytes), limits, error, log);
    }
    error = "no video decoder module";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        error += (i == 0 ? " at " : " nor at ") + candidates[i];
    return nullptr;
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenWithModule(const std::string& modulePath,
                                                           std::string bytes,
                                                           const VideoLimits& limits,
                                                           std::string& error, LogSinks* log) {
    auto d = std::make_unique<Impl>();
    if (!d->Load(modulePath, error)) return nullptr;
    char why[256] = "";
    d->video = d->module->open(bytes.data(), bytes.size(), limits.maxWidth, limits.maxHeight,
                               limits.maxSeconds, why, sizeof why, &WriteToLog,
                               log ? log : &Context::Current().log());
    if (!d->video) {
        error = why;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(d)));
}

int VideoDecoder::width() const { return impl_->module->width(impl_->video); }
int VideoDecoder::height() const { return impl_->module->height(impl_->video); }
double VideoDecoder::duration() const { return impl_->module->duration(impl_->video); }

bool VideoDecoder::FrameAt(double seconds, render::ImageRGBA& out) {
    const int w = width(), h = height();
    const std::size_t size = static_cast<std::size_t>(w) * h * 4;
    if (out.width == w && out.height == h && out.pixels.size() == size)
        return impl_->module->frameAt(impl_->video, seconds, out.pixels.data()) != 0;
    // A first frame goes to a fresh image, so `out` stays as it was when none is due.
    render::ImageRGBA fresh{w, h, std::vector<std::uint8_t>(size)};
    if (impl_->module->frameAt(impl_->video, seconds, fresh.pixels.data()) == 0) return false;
    out = std::move(fresh);
    return true;
}

}  // namespace cw::media
