/*
 * Checks which addresses OpenUrl accepts and how it hands them on. The first two suites replace
 * the opener with one that records its argument, so nothing is launched: an accepted address must
 * arrive unchanged and without a log line, a refused one must leave the recorder empty and write a
 * single line. The last fixture keeps the real opener and puts a script named xdg-open on PATH.
 * That script writes its argument to a file, which the test waits for and compares with the
 * address.
 */
#include "platform/services/open_url.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/scoped_env.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class CapturedOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The session members below are built before SetUp runs, so the opener is installed with
        // this test's context already in scope.
        SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    Context session;
    // Declared after session because it refers to it; members are destroyed in reverse order, so
    // the scope ends first.
    Context::Scope inSession{session};
    std::vector<std::string> opened;
};

struct UrlCase {
    const char* name;
    std::string url;
};

std::string UrlCaseName(const ::testing::TestParamInfo<UrlCase>& info) { return info.param.name; }

class AllowedUrl : public CapturedOpener, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(AllowedUrl, IsPassedOnUnchanged) {
    LogCapture log;
    EXPECT_TRUE(OpenUrl(GetParam().url));
    EXPECT_THAT(opened, ElementsAre(GetParam().url));
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AllowedUrl,
    ::testing::Values(UrlCase{"Https", "https://example.com/dev?id=42"},
                      UrlCase{"Http", "http://example.com"},
                      UrlCase{"UpperCase", "HTTPS://EXAMPLE.COM/Up"},
                      UrlCase{"Market", "market://details?id=com.cranework.game"},
                      UrlCase{"AppStore", "itms-apps://itunes.apple.com/app/id123"},
                      UrlCase{"ShellCharacters", "https://example.com/q?a=1;b=$(x)&c=`y`|z"}),
    UrlCaseName);

class RefusedUrl : public CapturedOpener, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(RefusedUrl, WritesOneLineAndOpensNothing) {
    LogCapture log;
    EXPECT_FALSE(OpenUrl(GetParam().url));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], StartsWith("Refused to open address "));
    // Matters for the newline case, where copying the address as it stands would split the message
    // and let its second half pass for a line of its own.
    EXPECT_THAT(log.lines()[0], Not(HasSubstr("\n")));
}

// The NUL case gives its length because the literal would otherwise stop at the zero byte: 9
// characters, the NUL and the "b" make 11.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedUrl,
    ::testing::Values(
        UrlCase{"Empty", ""}, UrlCase{"File", "file:///etc/passwd"},
        UrlCase{"Script", "javascript:alert(1)"}, UrlCase{"Ftp", "ftp://example.com"},
        UrlCase{"Intent", "intent://scan"}, UrlCase{"LookalikeScheme", "httpx://a"},
        UrlCase{"NoHost", "https://"}, UrlCase{"NoSlashes", "https:example.com"},
        UrlCase{"OptionFirst", "--help https://example.com"}, UrlCase{"LeadingDash", "-https://a"},
        UrlCase{"LeadingSpace", " https://example.com"}, UrlCase{"Space", "https://a b"},
        UrlCase{"Tab", "https://a\tb"}, UrlCase{"Newline", "https://a\nInjected line"},
        UrlCase{"CarriageReturn", "https://a\rb"},
        UrlCase{"NulByte", std::string("https://a\0b", 11)}, UrlCase{"Delete", "https://a\x7f"}),
    UrlCaseName);

// The real path: a stand-in xdg-open first on PATH records the argument it was given.
class RealOpener : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string temp = dir_.file("arg.tmp");
        const std::string script =
            bin_.write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + temp + "'\nmv '" + temp +
                                       "' '" + dir_.file("arg") + "'\n");
        chmod(script.c_str(), 0755);
    }

    // Waits for the stand-in to finish; it runs detached, so there is nothing to join.
    std::string ReceivedArgument() {
        // Polls every 5 ms for at least 10 seconds in all. If the file never appears the result is
        // empty, and the comparison with the address fails.
        for (int i = 0; i < 2000 && !std::filesystem::exists(dir_.file("arg")); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(dir_.file("arg"));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    Context session;
    Context::Scope inSession{session};
    TempDir dir_;
    TempDir bin_;
};

TEST_F(RealOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    std::string marker = dir_.file("shell-ran");
    // Each piece would create the marker file if a shell read the address: after a semicolon, in
    // both forms of command substitution and behind a pipe. ${IFS} stands in for the space a
    // command needs, as an address containing a real space is refused.
    std::string url = "https://example.com/p?a=1;touch${IFS}" + marker + "&b=$(touch${IFS}" +
                      marker + ")&c=`touch${IFS}" + marker + "`|touch${IFS}" + marker;
    // The script's directory comes first so that it wins over an installed xdg-open. The system
    // directories stay because the script itself needs mv.
    test::ScopedEnv path("PATH", (bin_.path() + ":/usr/bin:/bin").c_str());

    EXPECT_TRUE(OpenUrl(url));
    EXPECT_EQ(ReceivedArgument(), url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(RealOpener, MissingOpenerIsReportedAsFailure) {
    // PATH holds only dir_, while the script was written to bin_, so the search finds nothing.
    test::ScopedEnv path("PATH", dir_.path().c_str());
    LogCapture log;
    EXPECT_FALSE(OpenUrl("https://example.com"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("xdg-open was not found"));
}

}  // namespace
}  // namespace cw
