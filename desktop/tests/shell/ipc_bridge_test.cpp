/*
 * Assembles the bridge script from its parts and settings, then has node check the syntax and
 * searches the text for the pieces that matter. One test uses the embedded parts, the other two
 * small ones with awkward endings.
 */
#include "shell/ipc_bridge.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace kelto_lib::shell;

const BridgeSettings settings{"5ec2e7", "kelto", "main", "kelto://localhost"};

/// Whether node accepts `script` as JavaScript: a part that breaks the assembly shows up here.
bool parses(const std::string& script) {
    auto file =
        std::filesystem::temp_directory_path() / ("kelto-bridge-" + std::to_string(::getpid()) + ".js");
    // The temporary stream closes at the end of this statement, so node finds the whole script on
    // disk.
    std::ofstream(file) << script;
    // Without node on the path the status is not zero, and every script counts as invalid.
    int status = std::system(("node --check " + file.string() + " 2>/dev/null").c_str());
    std::filesystem::remove(file);
    return status == 0;
}

TEST(BridgeScript, TheEmbeddedPartsAssembleIntoValidJavaScript) {
    auto parts = embedded_bridge_parts();
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front().name, "core.js");
    // Starting at 2 leaves core.js, which must come first, out of the alphabetical order kept by
    // the rest.
    for (std::size_t index = 2; index < parts.size(); ++index)
        EXPECT_LT(parts[index - 1].name, parts[index].name);
    auto script = bridge_script(parts, settings);
    EXPECT_TRUE(parses(script));
    EXPECT_NE(script.find(R"("secret":"5ec2e7")"), std::string::npos);
    EXPECT_NE(script.find(R"(location.origin !== "kelto://localhost")"), std::string::npos);
}

TEST(BridgeScript, EachPartIsCalledWithTheBridgeWhateverItsLastLine) {
    const BridgePart parts[] = {
        {"core.js", "(bridge, native) => { bridge.invoke = () => native.secret; };\n\n"},
        {"fetch.js", "(bridge) => {\n  bridge.fetch = () => 1;\n} // the fetch plug-in"},
    };
    auto script = bridge_script(parts, settings);
    EXPECT_TRUE(parses(script)) << script;
    // The part's closing semicolon and blank lines are gone, since "};" could not stand inside the
    // parentheses that wrap it.
    EXPECT_NE(script.find("; }\n)(bridge, native);"), std::string::npos);
    // The parenthesis needs a line of its own, or the trailing comment would swallow it.
    EXPECT_NE(script.find("// the fetch plug-in\n)(bridge);"), std::string::npos);
}

}  // namespace
