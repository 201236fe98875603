// Preloaded into a test (LD_PRELOAD), it makes the disk fail under a folder: while
// AMP_FAULTY_FOLDER names a folder, every sync (AMP_FAULTY_CALLS=sync) or every close
// (AMP_FAULTY_CALLS=close) of a file in it fails with EIO. A failed close still releases
// the descriptor, as Linux does.

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

bool failsHere(const char *calls, int fd)
{
    const char *folder = getenv("AMP_FAULTY_FOLDER");
    const char *failing = getenv("AMP_FAULTY_CALLS");
    if (!folder || !failing || strcmp(failing, calls) != 0)
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return false;
    path[size] = '\0';
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && path[length] == '/';
}

template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int failure()
{
    errno = EIO;
    return -1;
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    return failsHere("sync", fd) ? failure() : next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    return failsHere("sync", fd) ? failure() : next(fd);
}

extern "C" int close(int fd)
{
    static const auto next = real<int (*)(int)>("close");
    const bool fails = failsHere("close", fd);
    const int result = next(fd);
    return fails ? failure() : result;
}
