#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/controls_help.h"
#include "shell/menus/help_lines.h"

// The real main menu's help screen: it opens on its first page each time, the page buttons and
// keys turn it, and between them its pages list every machine once.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

class HelpScreen : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetSceneSource(&library);
        world.LoadScene("MainMenu");
        step(2.5f);
    }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    cw::UiSystem& ui() { return world.GetSystem<cw::UiSystem>(); }
    cw::GameObject& find(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    void click(const std::string& path) {
        ASSERT_TRUE(ui().ClickObject(find(path))) << path << " cannot be pressed";
        step(0.2f);
    }
    std::string label() {
        return find("Canvas/helpScreen/PageLabel").GetComponent<cw::Text>()->text;
    }
    // The page in front, by its number from 1; 0 when none or several show.
    int front() {
        int found = 0;
        for (int n = 1; world.FindPath("Canvas/helpScreen/Pages/Page" + std::to_string(n)); ++n)
            if (shown("Canvas/helpScreen/Pages/Page" + std::to_string(n))) found = found ? -1 : n;
        return found < 0 ? 0 : found;
    }

    cw::SceneLibrary library{kData};
    cw::World world;
};

}  // namespace

TEST_F(HelpScreen, OpensOnTheFirstPageAndTurnsByButtonAndKey) {
    click("Canvas/MainMenu/btnHelp");
    ASSERT_EQ(front(), 1);
    EXPECT_FALSE(shown("Canvas/helpScreen/btnPreviousPage"));
    EXPECT_TRUE(shown("Canvas/helpScreen/btnNextPage"));
    const std::string last = label().substr(label().find('/') + 2);
    EXPECT_EQ(label(), "1 / " + last);

    click("Canvas/helpScreen/btnNextPage");
    EXPECT_EQ(front(), 2);
    EXPECT_EQ(label(), "2 / " + last);
    EXPECT_TRUE(shown("Canvas/helpScreen/btnPreviousPage"));
    ASSERT_TRUE(ui().Command("pagePrevious"));
    step(0.2f);
    EXPECT_EQ(front(), 1);

    // Page Down runs to the last page and stops there.
    for (int i = 0; i < 10 && shown("Canvas/helpScreen/btnNextPage"); ++i) {
        ASSERT_TRUE(ui().Command("pageNext"));
        step(0.2f);
    }
    EXPECT_EQ(std::to_string(front()), last);
    EXPECT_FALSE(shown("Canvas/helpScreen/btnNextPage"));

    // Back, and in again: the first page, not the one left open.
    click("Canvas/helpScreen/btnHelpBack");
    click("Canvas/MainMenu/btnHelp");
    EXPECT_EQ(front(), 1);
}

TEST_F(HelpScreen, ItsPagesListEveryMachineOnce) {
    click("Canvas/MainMenu/btnHelp");
    std::map<std::string, int> headings;
    for (const auto& m : help_lines::Machines()) headings[m.name] = 0;
    do {
        for (const char* column : {"Body", "Body2"}) {
            const std::string page = "Canvas/helpScreen/Pages/Page" + std::to_string(front());
            const std::string text =
                "\n" + find(page + "/" + column).GetComponent<cw::Text>()->text;
            for (auto& [name, count] : headings)
                if (text.find("\n" + name + "\n") != std::string::npos) ++count;
        }
        if (!shown("Canvas/helpScreen/btnNextPage")) break;
        click("Canvas/helpScreen/btnNextPage");
    } while (front() != 0);
    for (const auto& [name, count] : headings) EXPECT_EQ(count, 1) << name;
}
