// Packs PNG pictures into one Windows icon file (.ico), one entry per
// picture, each kept as PNG (icons may hold PNG data since Windows Vista).
// Built with the host's compiler during a Windows cross build.
// Usage: make_ico OUTPUT.ico INPUT.png...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

static void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
static void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_ico OUTPUT.ico INPUT.png...\n");
        return 2;
    }
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 2; i < argc; i++) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) {
            std::fprintf(stderr, "make_ico: %s is not a PNG file\n", argv[i]);
            return 1;
        }
        pictures.push_back(bytes);
    }
    std::vector<uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon
    put16(out, uint32_t(pictures.size()));
    uint32_t offset = uint32_t(6 + 16 * pictures.size());
    for (const auto &png : pictures) {
        uint32_t width = uint32_t(png[16]) << 24 | uint32_t(png[17]) << 16 | uint32_t(png[18]) << 8 | png[19];
        uint32_t height = uint32_t(png[20]) << 24 | uint32_t(png[21]) << 16 | uint32_t(png[22]) << 8 | png[23];
        if (width == 0 || height == 0 || width > 256 || height > 256) {
            std::fprintf(stderr, "make_ico: an icon is 1 to 256 pixels wide and high\n");
            return 1;
        }
        out.push_back(uint8_t(width & 0xFF));  // 0 means 256
        out.push_back(uint8_t(height & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, uint32_t(png.size()));
        put32(out, offset);
        offset += uint32_t(png.size());
    }
    for (const auto &png : pictures) out.insert(out.end(), png.begin(), png.end());
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
    return file.good() ? 0 : 1;
}
