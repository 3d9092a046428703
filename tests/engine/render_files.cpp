/*
 * Sends an image through PngWriter and ImageLoader and back, then checks the text of load and
 * write failures. The round trip works in a directory named after the process id, so that parallel
 * runs do not share files, and removes it as its last step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ImageLoader.h"
#include "engine/render/PngWriter.h"

namespace mw {
namespace {

TEST(ImageFilesTest, PngRoundTripKeepsEveryPixel) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mw_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // Six pixels whose alpha ranges from 0 to 255. The third, (0, 0, 255, 0), would lose its blue
    // if colours were multiplied by alpha on the way.
    const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0, 255, 0, 128, 0,   0,   255, 0,
                                       10,  20, 30, 40,  1, 2,   3, 4,   250, 251, 252, 253};
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path, 3, 2, rgba.data(), &error)) << error;
    ImageResult loaded = ImageLoader::Load(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.image.width, 3);
    EXPECT_EQ(loaded.image.height, 2);
    EXPECT_EQ(loaded.image.rgba, rgba);
    // Only the file itself is left behind, no temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}

TEST(ImageFilesTest, BadPathsGiveOneLineErrors) {
    ImageResult missing = ImageLoader::Load("/no/such/dir/hound.png");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error,
              "cannot load image '/no/such/dir/hound.png': No such file or directory");

    const std::string notImage = std::string(MARROWIND_SOURCE_DIR) + "/CMakeLists.txt";
    ImageResult bad = ImageLoader::Load(notImage);
    EXPECT_FALSE(bad);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message has this prefix.
    EXPECT_EQ(bad.error.rfind("cannot load image '" + notImage + "': ", 0), 0u);
    EXPECT_EQ(bad.error.find('\n'), std::string::npos);

    const uint8_t px[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(PngWriter::Write("/no/such/dir/shot.png", 1, 1, px, &error));
    EXPECT_EQ(error, "cannot write PNG '/no/such/dir/shot.png': No such file or directory");
    // The pixel pointer is valid here, so the empty size is what gets refused.
    EXPECT_FALSE(PngWriter::Write("/tmp/x.png", 0, 0, px, &error));
}

}  // namespace
}  // namespace mw
