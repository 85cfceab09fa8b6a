/*
 * Prints the target and the failed property to stderr, then aborts, so no caller continues past a
 * failure.
 */
#include "FuzzEntry.h"

#include <cstdio>
#include <cstdlib>

void FuzzPropertyFailed(const char *target, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}
