/* The smallest process there is to measure: a C program that waits for the signal that ends it.
 * Its memory is what any process costs before it does anything, the base the synthesizer's own
 * cost is taken from. */
#include <unistd.h>

int main(void) {
    for (;;)
        pause();
}
