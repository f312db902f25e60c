/*
 * Drives the config subcommands normalize and check inside the test process, from an argument list
 * through ParseCommandLine to the returned request's run callback. Run leaves the printed text in
 * output, which the next completed Run replaces, so a test compares or copies it first.
 * Hand-written documents go through Write into a scratch folder that SetUp creates and TearDown
 * deletes. _world points at GameConfig.dat in the folder named by TIMBER_TEST_CONTENT_DIR, and the
 * tests use it only as input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Runs `timber-isles ARGS` as main() would up to the runner, with standard output captured.
class ConfigCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder. An
        // id can come round again, so leftovers under the same name are removed first.
        _dir = fs::temp_directory_path() / ("ti-config-command-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        // A fatal failure here leaves SetUp before a null pointer reaches fs::path, and gtest then
        // skips the test body.
        ASSERT_NE(content, nullptr);
        _world = fs::path(content) / "GameConfig.dat";
    }
    void TearDown() override { fs::remove_all(_dir); }

    int Run(std::vector<std::string> args) {
        std::vector<const char*> argv{"timber-isles"};
        for (const std::string& arg : args) {
            // The pointers borrow from args, which stays unchanged until Run returns.
            argv.push_back(arg.c_str());
        }
        CommandLineRequest request = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        // A set exitStatus means there is nothing to run. The test is marked failed, and output
        // keeps the text of the previous call.
        if (request.exitStatus) {
            ADD_FAILURE() << "the command line was refused";
            return *request.exitStatus;
        }
        std::stringstream captured;
        std::streambuf* original = std::cout.rdbuf(captured.rdbuf());
        int status = 0;
        try {
            status = request.run();
        } catch (...) {
            // captured dies with this call, so std::cout must get its own buffer back on the
            // throwing path too. Tests that expect UserError come through here, and output is not
            // updated then.
            std::cout.rdbuf(original);
            throw;
        }
        std::cout.rdbuf(original);
        output = captured.str();
        return status;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = _dir / name;
        // Binary mode keeps \r\n and \n as given. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path _dir;
    fs::path _world;
    std::string output;
};

TEST_F(ConfigCommandTest, NormalizeRewritesAnyDocumentIntoTheSavedFormAndTheShippedWorldIsAlreadyInIt) {
    // Id 7 stands before id 2, Kind before Id, and -.250 lacks its leading zero; the output must
    // have 2 first and -0.25.
    fs::path messy =
        Write("messy.xml", "<GameConfig>\r\n <Buildings> <BuildingConfig><Kind>3</Kind><Id>7</Id>"
                           "</BuildingConfig><BuildingConfig><Id>2</Id><Position><Z>-.250</Z>"
                           "</Position></BuildingConfig></Buildings></GameConfig>");
    EXPECT_EQ(Run({"config", "normalize", messy.string()}), 0);
    EXPECT_EQ(output.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u);
    EXPECT_LT(output.find("<Id>2</Id>"), output.find("<Id>7</Id>")) << "sorted by id";
    EXPECT_NE(output.find("<Z>-0.25</Z>"), std::string::npos);
    std::string normalized = output;

    fs::path out = _dir / "out.xml";
    EXPECT_EQ(Run({"config", "normalize", messy.string(), "-o", out.string()}), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(Read(out), normalized);

    EXPECT_EQ(Run({"config", "normalize", _world.string()}), 0);
    EXPECT_EQ(output, Read(_world)) << "the shipped world is kept normalized";
}

TEST_F(ConfigCommandTest, CheckExitsZeroWhenCleanOneWithFindingsAndTwoWhenUnreadable) {
    EXPECT_EQ(Run({"config", "check", _world.string()}), 0);
    EXPECT_EQ(output, _world.string() + ": no findings\n");

    fs::path broken =
        Write("broken.xml", "<GameConfig>\n<Resources>\n<ResourceConfig><Kind>2</Kind><Id>1</Id>"
                            "<Amount>4</Amount><Position><x>3</x></Position></ResourceConfig>\n"
                            "</Resources>\n<PairedConfigs><ConfigPair><Kind>1</Kind><OriginId>4</OriginId>"
                            "<PairedKind>2</PairedKind><PairedId>1</PairedId></ConfigPair>"
                            "</PairedConfigs>\n</GameConfig>\n");
    EXPECT_EQ(Run({"config", "check", broken.string()}), 1);
    const std::string prefix = broken.string() + ": ";
    EXPECT_EQ(output, prefix + "line 3: unknown element x in Position is ignored\n" + prefix +
                          "Pairing Island-4 -> Tree-1: the origin building Island-4 does not exist\n" +
                          prefix + "There is no island: no building or resource is ever revealed\n");

    fs::path unparsable =
        Write("unparsable.xml", "<GameConfig>\n<Buildings>\n<BuildingConfig><Kind>Sawmill</Kind>\n");
    try {
        Run({"config", "check", unparsable.string()});
        ADD_FAILURE() << "an unparsable document passed";
    } catch (const UserError& error) {
        // The unreadable case surfaces here as a UserError leaving Run, not as a status. rfind
        // with position 0 matches only at the start, so the message must open with the path and
        // the word line.
        EXPECT_EQ(std::string(error.what()).rfind(unparsable.string() + " line ", 0), 0u) << error.what();
    }
    EXPECT_THROW(Run({"config", "check", (_dir / "absent.xml").string()}), UserError);
    EXPECT_THROW(Run({"config", "normalize", unparsable.string()}), UserError);
    EXPECT_THROW(Run({"config", "normalize", _world.string(), "-o", _dir.string()}), UserError)
        << "a folder is not overwritten";
}

} // namespace
