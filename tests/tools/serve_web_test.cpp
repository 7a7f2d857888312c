#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

// scripts/serve-web, which serves the browser build to phones: the precompressed copy the
// browser takes with the original's type, Vary, ETags answered with "not modified", nothing
// outside the folder and no compressed copy by its own name (tests/tools/serve_web_check.py).
TEST(ServeWeb, SendsThePrecompressedCopyTheBrowserTakesAndNothingOutsideTheFolder) {
    TempDir dir;
    dir.write("build/index.html", "index page");
    dir.write("build/index.wasm", "wasm");
    dir.write("build/index.wasm.br", "wasm.br");
    dir.write("build/index.wasm.gz", "wasm.gz");
    dir.write("build/page.html", "page");
    dir.write("build/page.html.gz", "page.gz");
    dir.write("build/plain.png", "png");
    dir.write("outside.txt", "not to be served");
    const std::string log = dir.file("log");
    const std::string cmd = std::string("'") + CW_PYTHON_EXE + "' -B '" + CW_SOURCE_DIR +
                            "/tests/tools/serve_web_check.py' '" + CW_SOURCE_DIR +
                            "/scripts/serve-web' '" + dir.file("build") + "' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(in), {});
}
