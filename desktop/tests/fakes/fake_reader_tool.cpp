// Drives the reader SDK stand-in from the command line, for journeys through the real window:
//
//   LD_LIBRARY_PATH=<folder of libzkfp.so> KELTO_FAKE_READER=<folder> kelto-test
//   fake_reader <folder> place [angle]   a finger with ridges at `angle` degrees (default 30)
//   fake_reader <folder> press <finger> <pressing>
//                                        finger number <finger> (1 and up) put down for the
//                                        <pressing>-th time (0 and up): the same forks each
//                                        time, a little moved and turned, now and then one lost
//   fake_reader <folder> smudge          a finger that gives no minutiae
//   fake_reader <folder> lift            no finger
//   fake_reader <folder> readers <n>     n readers attached (0 unplugs the reader)
//   fake_reader <folder> reset           one reader, no finger, empty logs
//   fake_reader <folder> violations      prints every misuse of the SDK; fails if there is any
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/fake_reader.hpp"
#include "support/ridge_image.hpp"

namespace {

int usage() {
    std::cerr << "usage: fake_reader <folder> place [angle] | press <finger> <pressing> | smudge | lift | "
                 "readers <n> |"
                 " reset | violations\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const kelto_test::FakeReader reader(argv[1]);
    const std::string command = argv[2];
    if (command == "place") {
        double angle = argc > 3 ? std::atof(argv[3]) : 30.0;
        reader.place_finger(kelto_test::draw_ridges(300, 400, angle, kelto_test::sample_forks()));
    } else if (command == "press" && argc > 4) {
        auto finger = std::strtoul(argv[3], nullptr, 10);
        auto pressing = std::strtoul(argv[4], nullptr, 10);
        if (finger == 0) return usage();
        reader.place_finger(kelto_test::press_finger(kelto_test::drawn_finger(static_cast<unsigned>(finger)),
                                                     kelto_test::nth_press(static_cast<unsigned>(pressing))));
    } else if (command == "smudge") {
        reader.place_finger(kelto_test::blank_image(300, 400));
    } else if (command == "lift") {
        reader.lift_finger();
    } else if (command == "readers" && argc > 3) {
        reader.set_readers(std::atoll(argv[3]));
    } else if (command == "reset") {
        reader.reset();
    } else if (command == "violations") {
        auto violations = reader.violations();
        for (const auto& line : violations) std::cout << line << '\n';
        return violations.empty() ? 0 : 1;
    } else {
        return usage();
    }
    return 0;
}
