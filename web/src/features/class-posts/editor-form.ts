import type { Post, PostAttachment, PostData, PostKind, PostOptionInput } from "@kelto/contract";

export const contentLimit = 5000;
export const descriptionLimit = 200;
export const defaultDeadlineTime = "09:00";

export type OptionDraft = { _id?: string; title: string; description: string; isCorrect: boolean };

export type EditorForm = {
  type: PostKind;
  content: string;
  /** The stored attachments the post keeps (editing only). */
  kept: PostAttachment[];
  files: File[];
  /** "YYYY-MM-DD", or "" without a deadline. */
  deadlineDate: string;
  deadlineTime: string;
  mandatory: boolean;
  explanation: string;
  options: OptionDraft[];
};

const blankOption = (): OptionDraft => ({ title: "", description: "", isCorrect: false });

export function emptyForm(): EditorForm {
  return {
    type: "simple",
    content: "",
    kept: [],
    files: [],
    deadlineDate: "",
    deadlineTime: defaultDeadlineTime,
    mandatory: false,
    explanation: "",
    options: [blankOption(), blankOption()],
  };
}

const twoDigits = (value: number) => String(value).padStart(2, "0");

/** The form for editing `post`: its local deadline date and time, its options as they are stored. */
export function formFromPost(post: Post): EditorForm {
  const deadline = typeof post.deadline === "number" ? new Date(post.deadline) : null;
  const options = (post.options ?? []).map((option) => ({
    _id: option._id,
    title: option.title,
    description: option.description ?? "",
    isCorrect: option.isCorrect === true,
  }));
  return {
    type: post.type,
    content: post.content,
    kept: (post.attachments ?? []).filter((attachment) => attachment.isDeleted !== true),
    files: [],
    deadlineDate:
      deadline === null
        ? ""
        : `${deadline.getFullYear()}-${twoDigits(deadline.getMonth() + 1)}-${twoDigits(deadline.getDate())}`,
    deadlineTime:
      deadline === null
        ? defaultDeadlineTime
        : `${twoDigits(deadline.getHours())}:${twoDigits(deadline.getMinutes())}`,
    mandatory: post.isObligatory === true,
    explanation: post.explanation ?? "",
    options: options.length > 0 ? options : [blankOption(), blankOption()],
  };
}

export const hasChoices = (type: PostKind) => type === "quiz" || type === "poll";

/** Whether the form may be sent: content, and for a quiz or poll at least two options, all titled. */
export function canConfirm(form: EditorForm): boolean {
  if (form.content.trim() === "") return false;
  if (!hasChoices(form.type)) return true;
  return form.options.length >= 2 && form.options.every((option) => option.title.trim() !== "");
}

/** Epoch milliseconds of a local date and time, or null without a date. */
export function localInstant(date: string, time: string): number | null {
  const [year, month, day] = date.split("-").map(Number);
  if (!year || !month || !day) return null;
  const [hours = 0, minutes = 0] = (time || defaultDeadlineTime).split(":").map(Number);
  return new Date(year, month - 1, day, hours, minutes).getTime();
}

function optionsOf(form: EditorForm, stored: readonly OptionDraft[]): PostOptionInput[] | undefined {
  if (!hasChoices(form.type)) return undefined;
  const titled = form.options.filter((option) => option.title.trim() !== "");
  if (titled.length < 2) return undefined;
  const quiz = form.type === "quiz";
  return titled.map((option) => {
    const before = option._id === undefined ? undefined : stored.find((each) => each._id === option._id);
    const unchanged =
      before !== undefined &&
      before.title === option.title &&
      before.description === option.description &&
      (!quiz || before.isCorrect === option.isCorrect);
    if (unchanged && option._id !== undefined) return { _id: option._id };
    const description = option.description.trim();
    return {
      ...(option._id === undefined ? {} : { _id: option._id }),
      title: option.title.trim(),
      ...(description === "" ? {} : { description }),
      ...(quiz ? { isCorrect: option.isCorrect } : {}),
    };
  });
}

/**
 * What the editor sends: `postData` for the unit (or "all") with the attachment ids, and the
 * options; when editing, an option left as it was stored travels as its `_id` alone.
 */
export function postBody(
  form: EditorForm,
  unitId: string,
  attachmentIds: readonly string[],
  stored: readonly OptionDraft[] = [],
): { postData: PostData; options?: PostOptionInput[] } {
  const postData: PostData = {
    classrooms: [unitId],
    type: form.type,
    content: form.content,
    ...(attachmentIds.length > 0 ? { attachments: [...attachmentIds] } : {}),
    deadline: null,
    isObligatory: null,
    explanation: null,
  };
  if (form.type === "homework") {
    postData.deadline = localInstant(form.deadlineDate, form.deadlineTime);
    postData.isObligatory = form.mandatory ? true : null;
  }
  if (hasChoices(form.type)) {
    postData.explanation = form.explanation.trim() === "" ? null : form.explanation;
  }
  const options = optionsOf(form, stored);
  return options === undefined ? { postData } : { postData, options };
}
