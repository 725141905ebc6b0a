// The memory_after_scans figure of `make bench`, in the real window on the sandbox:
//
//   tsx e2e/window/memory-after-scans.ts <results.json>
//
// The program signed in to the demo school with the serial scanner listening takes SCANS cards in
// ROUNDS bursts; after each burst is marked, the user moves between the students and the
// dashboard (NAVIGATIONS times in all). After each round, once the window is left alone for a
// moment, the PSS of the program and all its web processes is read: the figure is the last
// reading over the first (after a tenth of the work). A card lost, doubled or marked out of order
// fails the script.
// The program under test is KELTO_TEST_EXECUTABLE (the test build's by default).
import {
  clickAndWait,
  dashboardLoaded,
  MB,
  reportFigures,
  runFigures,
  settledPss,
  studentsShown,
} from "./bench-measures";
import { openScanningDesk } from "./scanning-desk";
import { cardPrefix } from "./school-fixture";

const SCANS = 2000;
const NAVIGATIONS = 200;
const ROUNDS = 10;

// Each navigation waits for the page it goes to: the students drawn, or the dashboard loaded
// (the scan dialog, busy over it, does not count).
const destinations = [
  { label: "Students", shown: studentsShown },
  { label: "Dashboard", shown: dashboardLoaded },
];

async function main(out: string) {
  const desk = await openScanningDesk("memory-bench");
  const { school, serial } = desk;
  try {
    const [like] = school.scannableStudents(1);
    if (!like) throw new Error("no student to scan");
    const students = school.newStudentsLike(like, SCANS);
    const { kelto } = await desk.open();
    const program = await kelto.programPid();

    const readings: number[] = [];
    const faults: string[] = [];
    const perRound = SCANS / ROUNDS;
    let navigation = 0;
    for (let round = 0; round < ROUNDS; round++) {
      const cards = students.slice(round * perRound, (round + 1) * perRound);
      const ids = cards.map((student) => student.id);
      for (const student of cards) serial.scan(`${cardPrefix}${student.cardKey}`);
      const deadline = Date.now() + 300_000;
      while (school.markedInOrder(ids).length < ids.length && Date.now() < deadline)
        await new Promise((resolve) => setTimeout(resolve, 250));
      const marked = school.markedInOrder(ids);
      if (marked.length !== ids.length || marked.some((id, index) => id !== ids[index]))
        faults.push(`round ${round + 1}: ${marked.length} of ${ids.length} cards marked, or out of order`);
      // Then the pages, once the burst is through: a page busy with a queue of 200 scans leaves
      // the driver's requests unanswered (the burst during navigation is scan-to-result's).
      for (let turn = 0; turn < NAVIGATIONS / ROUNDS; turn++) {
        const destination = destinations[navigation++ % destinations.length];
        if (destination) await clickAndWait(kelto, destination.label, destination.shown);
      }
      readings.push(await settledPss(program));
    }

    const first = readings[0] ?? 0;
    const last = readings.at(-1) ?? 0;
    const result = {
      first_tenth_mb: first / MB,
      final_mb: last / MB,
      ratio: last / first,
      rounds_mb: readings.map((bytes) => Math.round(bytes / MB)),
      faults,
    };
    await reportFigures(out, { memory_after_scans: result }, faults);
  } finally {
    await desk.close();
  }
}

runFigures("memory-after-scans.ts", main);
