/*
 * Subtracts the stream's position from the file size that fstat reports; a position past the end
 * gives 0.
 */
#include "platform/base/stream_size.h"

#include <sys/stat.h>

#include <algorithm>

std::int64_t bytesLeftIn(std::FILE* stream) {
    const int fd = fileno(stream);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const long at = std::ftell(stream);
    return at < 0 ? 0 : std::max<std::int64_t>(std::int64_t(status.st_size) - at, 0);
}
