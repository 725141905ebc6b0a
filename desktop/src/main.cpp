#include "lib/run.hpp"

int main() {
    return kelto_lib::run();
}
