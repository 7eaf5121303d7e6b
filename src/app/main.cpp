// Program entry. Replaced by the full start-up as the windows arrive.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kurvato %s\n", KURVATO_VERSION);
        return 0;
    }
    return 0;
}
