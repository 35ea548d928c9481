// atlas_build: rasterises every icon SVG with rsvg-convert at its nominal
// size, packs them into atlas pages and writes the name index.
//   atlas_build --svg-dir DIR --borders FILE --work DIR --out DIR [--pack-first FILE] [--rsvg PROGRAM]
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/atlas/AtlasBuild.h"
#include "tools/atlas/ImageIO.h"
#include "tools/atlas/SvgSize.h"

// Passed to posix_spawnp so that the rasteriser inherits this process's environment.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// One icon on its way through the build. The directory scan sets svg and name, the sizing loop
// sets size and png, and Spawn sets pid. While pid is still -1, waitpid would take it as "any
// child", so Wait must only be given a job that was spawned.
struct Job {
    fs::path svg;
    fs::path png;
    std::string name;
    atlas::PixelSize size;
    pid_t pid = -1;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the exit code, so main can print and leave in one statement: return Fail(...).
int Fail(const std::string& line) {
    std::fprintf(stderr, "atlas_build: %s\n", line.c_str());
    return 1;
}

// The rasteriser gets its arguments as a vector: file names never pass
// through a shell.
bool Spawn(const std::string& rsvg, Job& job, std::string& error) {
    std::vector<std::string> args = {rsvg,       "-w", std::to_string(job.size.width),
                                     "-h",       std::to_string(job.size.height),
                                     "-f",       "png", "-o", job.png.string(), job.svg.string()};
    // argv holds pointers into the strings of args, so args must not be changed from here until
    // the spawn call returns. The list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Searches PATH for the program. The error number comes back as the return value rather than
    // in errno, which is why rc is what gets compared and formatted below.
    int rc = posix_spawnp(&job.pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc == ENOENT) {
        error = "cannot run " + rsvg + ": install librsvg2-bin (scripts/install-deps.sh)";
        return false;
    }
    if (rc != 0) {
        error = "cannot run " + rsvg + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

// Blocks until this one child ends. A child killed by a signal counts as failed, the same as a
// non-zero exit code.
bool Wait(Job& job) {
    int status = 0;
    if (waitpid(job.pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A missing output makes the first time lookup fail, which means "render it". Equal times count as
// up to date.
bool UpToDate(const fs::path& out, const fs::path& in) {
    std::error_code ec;
    auto o = fs::last_write_time(out, ec);
    if (ec) return false;
    auto i = fs::last_write_time(in, ec);
    return !ec && o >= i;
}

}  // namespace

// Each stage finishes for all icons before the next begins: scan, size, render, read back, pack,
// write. Every failure return comes before the index rename has succeeded, so a failed run leaves
// an earlier atlas.json in place.
int main(int argc, char** argv) {
    std::string svgDir, bordersFile, firstFile, workDir, outDir, rsvg = "rsvg-convert";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--svg-dir") svgDir = v;
        else if (k == "--borders") bordersFile = v;
        else if (k == "--work") workDir = v;
        else if (k == "--out") outDir = v;
        else if (k == "--pack-first") firstFile = v;
        else if (k == "--rsvg") rsvg = v;
        else return Fail("unknown option " + k);
    }
    if (svgDir.empty() || workDir.empty() || outDir.empty())
        return Fail("usage: atlas_build --svg-dir DIR --borders FILE --work DIR --out DIR [--pack-first FILE] "
                    "[--rsvg PROGRAM]");

    std::error_code ec;
    fs::create_directories(workDir, ec);
    fs::create_directories(outDir, ec);
    if (ec) return Fail("cannot create " + outDir + ": " + ec.message());

    std::vector<Job> jobs;
    // If the directory cannot be opened, the iterator starts at its end, the loop does nothing and
    // ec is reported just below.
    for (const auto& e : fs::directory_iterator(svgDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".svg") jobs.push_back({e.path(), {}, e.path().stem().string(), {}});
    if (ec) return Fail("cannot read " + svgDir + ": " + ec.message());
    // Directory order is unspecified. Sorting by name hands the icons to the packer in the same
    // order on every machine.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });

    for (auto& job : jobs) {
        auto size = atlas::ReadSvgSize(ReadAll(job.svg));
        if (!size) return Fail(job.svg.string() + ": root <svg> has no pixel width/height or viewBox");
        job.size = *size;
        job.png = fs::path(workDir) / (job.name + ".png");
    }

    // Rasterise what changed, a few processes at a time.
    size_t parallel = std::max(1u, std::thread::hardware_concurrency());
    // Holds pointers into jobs, so jobs must not grow or be reordered from here on.
    std::vector<Job*> running;
    // Removes the PNG of a failed render. A partly written file would be newer than its SVG, and
    // UpToDate would skip it on the next run.
    auto reap = [&](Job* j) {
        if (!Wait(*j)) {
            fs::remove(j->png, ec);
            return false;
        }
        return true;
    };
    for (auto& job : jobs) {
        if (UpToDate(job.png, job.svg)) continue;
        // When all places are taken, waits for the child started first, even if a later one is
        // already done. With 4 places, the fifth render starts once the first has ended.
        if (running.size() >= parallel) {
            if (!reap(running.front())) return Fail(running.front()->svg.string() + ": rsvg-convert failed");
            running.erase(running.begin());
        }
        std::string error;
        if (!Spawn(rsvg, job, error)) return Fail(error);
        running.push_back(&job);
    }
    for (Job* j : running)
        if (!reap(j)) return Fail(j->svg.string() + ": rsvg-convert failed");

    std::vector<atlas::SourceImage> images;
    for (auto& job : jobs) {
        auto png = atlas::ReadPng(job.png.string());
        if (!png) return Fail(job.png.string() + ": cannot read the rasterised icon");
        // Also covers PNGs that were not rendered in this run, since skipped jobs are read back
        // here too.
        if (png->width != job.size.width || png->height != job.size.height)
            return Fail(job.svg.string() + ": rendered at " + std::to_string(png->width) + "x" +
                        std::to_string(png->height) + " instead of its nominal size");
        images.push_back({job.name, png->width, png->height, std::move(png->pixels)});
    }

    // Shared by both parsers, so faults in the borders file and in the name list are printed
    // together in one run. Packing starts only if neither added any.
    std::vector<std::string> errors;
    std::map<std::string, atlas::Border> borders;
    if (!bordersFile.empty()) {
        if (!fs::exists(bordersFile)) return Fail(bordersFile + ": missing");
        borders = atlas::ParseBorders(ReadAll(bordersFile), bordersFile, errors);
    }
    atlas::BuildOptions options;
    if (!firstFile.empty()) {
        if (!fs::exists(firstFile)) return Fail(firstFile + ": missing");
        options.packedFirst = atlas::ParseNameList(ReadAll(firstFile), firstFile, errors);
    }
    if (errors.empty()) {
        auto result = atlas::BuildAtlas(std::move(images), borders, options);
        errors = result.errors;
        if (errors.empty()) {
            for (size_t p = 0; p < result.pages.size(); ++p) {
                const auto& page = result.pages[p];
                // The file name comes from the index itself, so the pages on disk match what
                // atlas.json refers to. Entry p of index["pages"] must describe result.pages[p].
                auto file = fs::path(outDir) / result.index["pages"][p]["file"].get<std::string>();
                if (!atlas::WritePng(file.string(), page.width, page.height, page.rgba))
                    return Fail("cannot write " + file.string());
            }
            // The index goes last and whole, so a half-built atlas is never read.
            auto index = fs::path(outDir) / "atlas.json";
            // Sits in the same directory as the final file, so the rename stays on one filesystem
            // and replaces the old index in one step.
            auto tmp = fs::path(outDir) / "atlas.json.tmp";
            {
                // The inner scope closes the stream, which flushes it, before the file is renamed.
                std::ofstream out(tmp, std::ios::binary);
                out << result.index.dump(1) << "\n";
                if (!out) return Fail("cannot write " + tmp.string());
            }
            fs::rename(tmp, index, ec);
            if (ec) return Fail("cannot write " + index.string() + ": " + ec.message());
            std::printf("atlas_build: %zu icons on %zu page(s) in %s\n", jobs.size(), result.pages.size(),
                        outDir.c_str());
            return 0;
        }
    }
    // Reached when parsing or packing reported faults; all of them are printed, not just the
    // first.
    for (const auto& e : errors) std::fprintf(stderr, "atlas_build: %s\n", e.c_str());
    return 1;
}
