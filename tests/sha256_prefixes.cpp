// Prints the SHA-256 of each prefix of standard input whose length is given, one digest a line,
// for tests/sha256_against_sha256sum.sh. The bytes go to the hash in pieces of uneven sizes, as a
// reader of a file hands them on.
//   sha256_prefixes LENGTH... < INPUT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/sha256.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::vector<unsigned char> input;
    unsigned char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        input.insert(input.end(), buffer, buffer + got);
    }
    constexpr std::size_t kPieces[] = {1, 63, 64, 65, 7, 4096, 3};
    for (int argument = 1; argument < argc; ++argument) {
        const std::size_t length = std::strtoull(argv[argument], nullptr, 10);
        if (length > input.size()) {
            std::fprintf(stderr, "the input holds fewer than %zu bytes\n", length);
            return 2;
        }
        platform::Sha256 hash;
        std::size_t done = 0;
        for (std::size_t piece = 0; done < length; ++piece) {
            const std::size_t size = std::min(kPieces[piece % std::size(kPieces)], length - done);
            hash.Add(input.data() + done, size);
            done += size;
        }
        std::printf("%s\n", hash.HexDigest().c_str());
    }
    return 0;
}
