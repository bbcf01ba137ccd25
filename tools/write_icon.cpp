// Writes the program's icon (resource 103) as a PNG file for the desktop
// entry: velmora.png by default, or the path given as the first argument.
// The PNG is written by hand (uncompressed deflate blocks), so the tool needs
// nothing beyond the icon table and the 16 standard colours its indices name.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "resources/images.h"

namespace {

uint32_t crc_table[256];

void make_crc_table() {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crc_table[n] = c;
    }
}

uint32_t crc(const std::vector<uint8_t> &bytes, size_t from) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); i++) c = crc_table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void put_chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(out, start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t> &raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t len = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        out.push_back(pos + len == raw.size() ? 1 : 0);
        out.push_back(uint8_t(len));
        out.push_back(uint8_t(len >> 8));
        out.push_back(uint8_t(~len));
        out.push_back(uint8_t(~len >> 8));
        out.insert(out.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

int main(int argc, char **argv) {
    const char *path = argc > 1 ? argv[1] : "velmora.png";
    const IconImage *icon = find_icon_image(ICON_PROGRAM);
    make_crc_table();

    std::vector<uint8_t> raw;  // each row: filter byte 0, then RGB
    for (int32_t y = 0; y < icon->height; y++) {
        raw.push_back(0);
        for (int32_t x = 0; x < icon->width; x++) {
            Colour c = standard_colours[icon->pixels[y * icon->width + x] & 15];
            raw.push_back(uint8_t(colour_red(c)));
            raw.push_back(uint8_t(colour_green(c)));
            raw.push_back(uint8_t(colour_blue(c)));
        }
    }
    std::vector<uint8_t> header;
    put32(header, uint32_t(icon->width));
    put32(header, uint32_t(icon->height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});

    FILE *file = std::fopen(path, "wb");
    if (file == nullptr || std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "write_icon: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
