"use client";

import { ArrowLeft, TriangleAlert } from "lucide-react";
import { useRouter, useSearchParams } from "next/navigation";
import { useTranslations } from "next-intl";
import { Suspense, useEffect, useMemo, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { Stepper } from "@/components/ui/stepper";
import type { SearchOption } from "@/features/student-payment";
import { useSchoolConfig } from "@/lib/school-config";
import { readSession } from "@/lib/session";
import { AdditionalStep } from "./additional-step";
import { classroomTitle, groupTitle } from "./auto-title";
import {
  type ClassroomForm,
  classroomDefaults,
  type EditorRoute,
  type GroupForm,
  groupDefaults,
  type UnitKind,
} from "./class-form";
import { classroomFormOf, groupFormOf } from "./class-form-read";
import { classroomInfoValid, groupInfoValid, pricingValid } from "./class-form-rules";
import { classPaths } from "./class-paths";
import { createClassroomBody, createGroupBody, updateClassroomBody, updateGroupBody } from "./class-request";
import { ClassroomInfoStep } from "./classroom-info-step";
import { GroupInfoStep } from "./group-info-step";
import { PricingStep } from "./pricing-step";
import { useUnitRead, useUnitSaves } from "./use-unit-editor";

const stepCount = 3;

function teachersOfUnit(read: ReturnType<typeof useUnitRead>): SearchOption[] {
  if (read.status !== "ready") return [];
  const people = [
    read.classroom?.teacher,
    ...(read.group?.classrooms ?? []).map((subject) => subject.teacher),
  ];
  const options = new Map<string, SearchOption>();
  for (const teacher of people) {
    if (teacher) options.set(teacher._id, { id: teacher._id, label: `${teacher.name} ${teacher.last}` });
  }
  return [...options.values()];
}

/** The one editor of the school's teaching units: a classroom (flat schools) or a group (grouped ones). */
export function ClassEditorPage({ route }: { route: EditorRoute }) {
  return (
    <Suspense>
      <ClassEditor route={route} />
    </Suspense>
  );
}

function ClassEditor({ route }: { route: EditorRoute }) {
  const t = useTranslations("classes");
  const router = useRouter();
  const id = useSearchParams().get("_id");
  const { config, isResolved } = useSchoolConfig();
  const kind: UnitKind | null = isResolved ? (config.structure === "grouped" ? "group" : "classroom") : null;
  const read = useUnitRead(route === "create" && id === null ? null : id, kind);

  const [classroom, setClassroom] = useState<ClassroomForm>(() => classroomDefaults(undefined));
  const [group, setGroup] = useState<GroupForm>(groupDefaults);
  const [step, setStep] = useState(0);
  const [uploading, setUploading] = useState(false);
  const [resets, setResets] = useState(0);
  // The stored title of an edited unit is never replaced (typing it is the only change it gets).
  const titleTyped = useRef(route === "edit");
  const saves = useUnitSaves();
  const label = (key: string) => t(key as never);

  const withAutoTitle = {
    classroom: (form: ClassroomForm): ClassroomForm =>
      titleTyped.current ? form : { ...form, title: classroomTitle(form, label) || form.title },
    group: (form: GroupForm): GroupForm =>
      titleTyped.current || !config.hasAcademicFraming
        ? form
        : { ...form, title: groupTitle(form, label) || form.title },
  };

  // The school's place is known after mount; a new classroom starts there.
  useEffect(() => {
    if (!isResolved) return;
    setClassroom((form) => ({ ...form, location: classroomDefaults(readSession()?.location).location }));
  }, [isResolved]);

  const loaded = read.status === "ready" ? read : null;
  // biome-ignore lint/correctness/useExhaustiveDependencies: the form is filled once, when the unit arrives
  useEffect(() => {
    if (loaded === null) return;
    const today = new Date();
    if (loaded.classroom) setClassroom(withAutoTitle.classroom(classroomFormOf(loaded.classroom, today)));
    if (loaded.group) setGroup(withAutoTitle.group(groupFormOf(loaded.group, today)));
  }, [loaded]);

  const knownTeachers = useMemo(() => (route === "duplicate" ? teachersOfUnit(read) : []), [route, read]);

  if (kind === null || read.status === "loading") {
    return (
      <div className="flex min-h-80 items-center justify-center">
        <Spinner />
      </div>
    );
  }
  if (route === "edit" && (id === null || read.status === "failed")) {
    return (
      <div className="mx-auto flex max-w-md flex-col items-center gap-4 p-10 text-center" role="alert">
        <span className="flex size-11 items-center justify-center rounded-lg bg-error-soft text-error">
          <TriangleAlert className="size-5" aria-hidden />
        </span>
        <p className="text-sm">{t("editor.readFailed")}</p>
        <Button variant="outline" onClick={() => router.push(classPaths.list())}>
          {t("editor.backToList")}
        </Button>
      </div>
    );
  }

  const grouped = kind === "group";
  const pricingForm = grouped ? group : classroom;
  const valid = [
    grouped ? groupInfoValid(group, route, config) : classroomInfoValid(classroom, route, config),
    pricingValid(pricingForm, config),
    true,
  ];
  const busy = saves.pending || uploading;
  const ready = valid[0] === true && valid[1] === true;
  const reachable = (target: number) =>
    target <= step || valid.slice(step, target).every((stepValid) => stepValid);

  const change = {
    classroom: (patch: Partial<ClassroomForm>) =>
      setClassroom((form) => withAutoTitle.classroom({ ...form, ...patch })),
    group: (patch: Partial<GroupForm>) => setGroup((form) => withAutoTitle.group({ ...form, ...patch })),
  };
  const typeTitle = (title: string) => {
    titleTyped.current = true;
    if (grouped) setGroup((form) => ({ ...form, title }));
    else setClassroom((form) => ({ ...form, title }));
  };

  function startOver() {
    titleTyped.current = false;
    setClassroom(classroomDefaults(readSession()?.location));
    setGroup(groupDefaults());
    setStep(0);
    // Remounts the pickers, so their typed texts go too.
    setResets((count) => count + 1);
  }

  async function create(then: "reset" | "close") {
    const done = grouped
      ? await saves.run(
          () => saves.operations.createGroup.mutateAsync(createGroupBody(group, config)),
          t("editor.groupCreated"),
        )
      : await saves.run(
          () => saves.operations.createClassroom.mutateAsync(createClassroomBody(classroom, config)),
          t("editor.classroomCreated"),
        );
    if (!done) return;
    if (then === "close") router.push(classPaths.list());
    else startOver();
  }

  async function save() {
    if (id === null) return;
    const done = grouped
      ? await saves.run(
          () => saves.operations.updateGroup.mutateAsync(updateGroupBody(id, group, config)),
          t("editor.groupUpdated"),
        )
      : await saves.run(
          () => saves.operations.updateClassroom.mutateAsync(updateClassroomBody(id, classroom, config)),
          t("editor.classroomUpdated"),
        );
    if (done) router.push(classPaths.list());
  }

  const heading = `editor.${route}${grouped ? "Group" : "Classroom"}` as const;
  const final = (text: string) => (busy ? t("editor.pending") : text);
  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <header className="flex flex-wrap items-start gap-3 border-b pb-4">
        <Button variant="ghost" size="sm" onClick={() => router.push(classPaths.list())}>
          <ArrowLeft aria-hidden className="rtl:rotate-180" />
          {t("editor.back")}
        </Button>
        <div className="min-w-0">
          <h1 className="text-xl font-semibold tracking-tight">{t(heading)}</h1>
          <p className="mt-1 text-sm text-muted-foreground">
            {grouped ? t("editor.groupDescription") : t("editor.classroomDescription")}
          </p>
        </div>
      </header>
      <div className="grid gap-6 lg:grid-cols-[14rem_1fr]">
        <aside className="rounded-lg border bg-card p-4">
          <h2 className="mb-4 text-xs font-semibold text-muted-foreground uppercase">{t("editor.steps")}</h2>
          <Stepper
            orientation="vertical"
            aria-label={t("editor.steps")}
            current={step}
            steps={[
              { label: t("editor.classInfos") },
              { label: t("editor.pricing") },
              { label: t("editor.additionalInfo") },
            ]}
            onSelect={setStep}
            canSelect={reachable}
          />
        </aside>
        <section className="min-w-0 rounded-lg border bg-card p-5">
          <div key={resets}>
            {step === 0 ? (
              grouped ? (
                <GroupInfoStep
                  form={group}
                  onChange={change.group}
                  onTitleTyped={typeTitle}
                  route={route}
                  config={config}
                  knownTeachers={knownTeachers}
                />
              ) : (
                <ClassroomInfoStep
                  form={classroom}
                  onChange={change.classroom}
                  onTitleTyped={typeTitle}
                  route={route}
                  config={config}
                  knownTeachers={knownTeachers}
                />
              )
            ) : step === 1 ? (
              <PricingStep
                form={pricingForm}
                onChange={grouped ? change.group : change.classroom}
                config={config}
              />
            ) : (
              <AdditionalStep
                form={pricingForm}
                onChange={grouped ? change.group : change.classroom}
                withLocation={!grouped}
                onUploadingChange={setUploading}
              />
            )}
          </div>
          <footer className="mt-6 flex flex-wrap justify-end gap-2 border-t pt-4">
            {step > 0 ? (
              <Button variant="outline" onClick={() => setStep(step - 1)}>
                {t("editor.back")}
              </Button>
            ) : null}
            {step < stepCount - 1 ? (
              <Button disabled={!valid[step] || busy} onClick={() => setStep(step + 1)}>
                {t("editor.continue")}
              </Button>
            ) : route === "edit" ? (
              <Button disabled={!ready || busy} onClick={save}>
                {final(t("editor.saveClose"))}
              </Button>
            ) : (
              <>
                <Button variant="outline" disabled={!ready || busy} onClick={() => create("reset")}>
                  {final(t("editor.createReset"))}
                </Button>
                <Button disabled={!ready || busy} onClick={() => create("close")}>
                  {final(t("editor.createClose"))}
                </Button>
              </>
            )}
          </footer>
        </section>
      </div>
    </div>
  );
}
