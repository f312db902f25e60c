/*
 * Plays the same three seeds with one, three and two jobs and compares the text report, the JSON
 * report and the trace files of the runs. The first run, one game at a time, is the yardstick for
 * the others. Results are read into memory after each run, so the folders can go before anything
 * is compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRun.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as written. A file that can't be opened reads as an empty
    // string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Each game has its world and its folder: how many play at once changes nothing in their traces or
// in the report.
TEST(BalanceRun, TheSameSeedsGiveTheSameReportWhateverTheJobs) {
    const fs::path root = fs::temp_directory_path() / ("ti-balance-" + std::to_string(::getpid()));
    fs::remove_all(root);
    balance::BalanceRunOptions options;
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    options.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
    options.seeds = 3;
    options.seconds = 90.0f;

    std::vector<std::string> texts, jsons;
    std::vector<std::vector<std::string>> traces;
    // Three jobs give each seed its own; two leave a third game waiting for a free job.
    for (int jobs : {1, 3, 2}) {
        options.jobs = jobs;
        // A folder per job count keeps a run from overwriting the traces of the one before.
        options.out = root / ("jobs-" + std::to_string(jobs));
        const balance::BalanceReport report({options.seeds, options.seconds, "watch"},
                                            balance::PlayGames(options));
        texts.push_back(report.ToText());
        jsons.push_back(report.ToJson());
        std::vector<std::string> perSeed;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            perSeed.push_back(ReadText(balance::TracePath(options.out, seed)));
        }
        traces.push_back(perSeed);
    }
    fs::remove_all(root);

    EXPECT_NE(texts[0].find("ExchangeShop-1"), std::string::npos) << "the games got somewhere";
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], texts[0]);
        EXPECT_EQ(jsons[i], jsons[0]);
        EXPECT_EQ(traces[i], traces[0]);
    }
    // This also rules out that all traces were missing, since empty texts would be equal.
    EXPECT_NE(traces[0][0], traces[0][1]) << "each game plays its own seed";
    EXPECT_NE(traces[0][1], traces[0][2]);
}
