"use client";

import { createPost, type Post, type PostKind, postKinds, updatePost } from "@kelto/contract";
import { FileText, Film, ImageIcon, Plus, Trash2, Upload, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useId, useMemo, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Switch } from "@/components/ui/switch";
import { Textarea } from "@/components/ui/textarea";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import {
  canConfirm,
  contentLimit,
  descriptionLimit,
  type EditorForm,
  emptyForm,
  formFromPost,
  hasChoices,
  type OptionDraft,
  postBody,
} from "./editor-form";
import { UploadFailure, uploadInTurn } from "./upload-in-turn";

export type PostEditorDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** A unit id, or "all" to post to every class of the school. */
  classroomId: string;
  /** The post to edit; none to create one. */
  post?: Post | null;
  onSuccess: () => void;
};

const mebibyte = 1024 * 1024;

/** Under 1 MiB in KB without decimals, else in MB with one. */
function keptSize(size: number | null | undefined): string {
  const bytes = size ?? 0;
  return bytes < mebibyte ? `${Math.round(bytes / 1024)} KB` : `${(bytes / mebibyte).toFixed(1)} MB`;
}

function kindIcon(type: string | null | undefined) {
  if (type === "image" || type === "gif") return ImageIcon;
  if (type === "video") return Film;
  return FileText;
}

/** Creates or edits a post of any kind, with its files, homework settings and options. */
export function PostEditorDialog({
  open,
  onOpenChange,
  classroomId,
  post = null,
  onSuccess,
}: PostEditorDialogProps) {
  const t = useTranslations("classPosts");
  const te = useTranslations("classPosts.editor");
  const [form, setForm] = useState<EditorForm>(() => (post ? formFromPost(post) : emptyForm()));
  const stored = useMemo<OptionDraft[]>(() => (post ? formFromPost(post).options : []), [post]);
  const [progress, setProgress] = useState<{ current: number; total: number } | null>(null);
  const [dragging, setDragging] = useState(false);
  const chooser = useRef<HTMLInputElement>(null);
  const ids = useId();
  const editing = post !== null;
  const creating = useOperation(createPost, { alert: { successText: t("postCreated") } });
  const updating = useOperation(updatePost, { alert: { successText: t("postUpdated") } });
  const saving = creating.isPending || updating.isPending;
  const pending = saving || progress !== null;

  useEffect(() => {
    if (open) setForm(post ? formFromPost(post) : emptyForm());
  }, [open, post]);

  const change = (fields: Partial<EditorForm>) => setForm((current) => ({ ...current, ...fields }));
  const changeOption = (index: number, fields: Partial<OptionDraft>) =>
    setForm((current) => ({
      ...current,
      options: current.options.map((option, at) => (at === index ? { ...option, ...fields } : option)),
    }));
  const addFiles = (files: FileList | null) => {
    if (files && files.length > 0) change({ files: [...form.files, ...Array.from(files)] });
  };

  const close = () => {
    if (pending) return;
    setForm(emptyForm());
    onOpenChange(false);
  };

  const send = async () => {
    if (pending || !canConfirm(form)) return;
    let uploaded: string[];
    try {
      uploaded = await uploadInTurn(form.files, (current, total) => setProgress({ current, total }));
    } catch (failure) {
      const name = failure instanceof UploadFailure ? failure.fileName : "";
      alert({ status: "error", message: t("uploadFailed", { name }), position: "top-center" });
      return;
    } finally {
      setProgress(null);
    }
    const attachmentIds = [...form.kept.flatMap((file) => (file._id ? [file._id] : [])), ...uploaded];
    const body = postBody(form, classroomId, attachmentIds, stored);
    try {
      const result = editing
        ? await updating.mutateAsync({ ...body, postId: post._id, classroom: classroomId })
        : await creating.mutateAsync(body);
      if (!result.succeeded) return;
    } catch {
      return;
    }
    setForm(emptyForm());
    onSuccess();
  };

  const confirmText = progress
    ? te("uploading", progress)
    : saving
      ? editing
        ? te("updating")
        : te("creating")
      : editing
        ? te("update")
        : te("confirm");

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? onOpenChange(true) : close())}>
      <DialogContent className="max-w-2xl" showCloseButton={!pending}>
        <DialogHeader>
          <DialogTitle>{editing ? te("editTitle") : te("createTitle")}</DialogTitle>
          <DialogDescription className="sr-only">{te("postType")}</DialogDescription>
        </DialogHeader>

        <fieldset className="grid gap-2">
          <legend className="mb-2 text-sm font-medium">
            {te("postType")} <span className="text-error">*</span>
          </legend>
          <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
            {postKinds.map((kind: PostKind) => (
              <label
                key={kind}
                className={cn(
                  "grid cursor-pointer gap-0.5 rounded-md border p-3 text-start transition-colors has-[:focus-visible]:outline-2 has-[:focus-visible]:outline-ring has-[:disabled]:cursor-not-allowed has-[:disabled]:opacity-50",
                  form.type === kind ? "border-primary bg-primary-soft" : "hover:bg-accent",
                )}
              >
                <input
                  type="radio"
                  name={`${ids}-type`}
                  value={kind}
                  className="sr-only"
                  checked={form.type === kind}
                  disabled={editing && form.type !== kind}
                  onChange={() => !editing && change({ type: kind })}
                />
                <span className="text-sm font-medium">{te(`kinds.${kind}.title`)}</span>
                <span className="text-xs text-muted-foreground">{te(`kinds.${kind}.description`)}</span>
              </label>
            ))}
          </div>
        </fieldset>

        <Field
          label={
            <>
              {te("content")} <span className="text-error">*</span>
            </>
          }
          hint={`${form.content.length}/${contentLimit}`}
        >
          <Textarea
            value={form.content}
            maxLength={contentLimit}
            rows={5}
            onChange={(event) => change({ content: event.target.value })}
          />
        </Field>

        <div className="grid gap-2">
          <Label htmlFor={`${ids}-files`}>{te("attachment")}</Label>
          {form.kept.length > 0 || form.files.length > 0 ? (
            <ul className="grid gap-1.5">
              {form.kept.map((file, index) => {
                const Icon = kindIcon(file.type);
                const title = file.title || file.name || te("attachmentFallback");
                return (
                  <li
                    key={file._id ?? `${index}:${file.url}`}
                    className="flex items-center gap-2 rounded-md border px-3 py-1.5 text-sm"
                  >
                    <Icon className="size-4 text-muted-foreground" aria-hidden />
                    <span className="min-w-0 flex-1 truncate">{title}</span>
                    <span className="text-xs text-muted-foreground">{keptSize(file.size)}</span>
                    <Button
                      variant="ghost"
                      size="icon"
                      aria-label={te("removeFile", { name: title })}
                      onClick={() => change({ kept: form.kept.filter((_, at) => at !== index) })}
                      disabled={pending}
                    >
                      <X />
                    </Button>
                  </li>
                );
              })}
              {form.files.map((file, index) => (
                <li
                  key={`${file.name}:${file.size}:${file.lastModified}`}
                  className="flex items-center gap-2 rounded-md border px-3 py-1.5 text-sm"
                >
                  <Upload className="size-4 text-muted-foreground" aria-hidden />
                  <span className="min-w-0 flex-1 truncate">{file.name}</span>
                  <span className="text-xs text-muted-foreground">{Math.round(file.size / 1024)} KB</span>
                  <Button
                    variant="ghost"
                    size="icon"
                    aria-label={te("removeFile", { name: file.name })}
                    onClick={() => change({ files: form.files.filter((_, at) => at !== index) })}
                    disabled={pending}
                  >
                    <X />
                  </Button>
                </li>
              ))}
            </ul>
          ) : null}
          {/* biome-ignore lint/a11y/noStaticElementInteractions: the drop area only takes dropped files; "Browse File" is its control */}
          <div
            className={cn(
              "grid justify-items-center gap-1 rounded-md border border-dashed p-4 text-center",
              dragging && "border-primary bg-primary-soft",
            )}
            onDragOver={(event) => {
              event.preventDefault();
              setDragging(true);
            }}
            onDragLeave={() => setDragging(false)}
            onDrop={(event) => {
              event.preventDefault();
              setDragging(false);
              addFiles(event.dataTransfer.files);
            }}
          >
            <Upload className="size-5 text-muted-foreground" aria-hidden />
            <p className="text-sm">{te("dropHint")}</p>
            <p className="text-xs text-muted-foreground">{te("formats")}</p>
            <Button variant="outline" size="sm" onClick={() => chooser.current?.click()} disabled={pending}>
              {te("browse")}
            </Button>
            <input
              id={`${ids}-files`}
              ref={chooser}
              type="file"
              multiple
              accept="image/*,video/*,.pdf"
              className="sr-only"
              tabIndex={-1}
              onChange={(event) => {
                addFiles(event.target.files);
                event.target.value = "";
              }}
            />
          </div>
        </div>

        {form.type === "homework" ? (
          <fieldset className="grid gap-3 rounded-md border p-3">
            <legend className="px-1 text-sm font-medium">{te("homeworkSettings")}</legend>
            <p className="text-sm">
              {te("deadline")} <span className="text-muted-foreground">{te("optional")}</span>
            </p>
            <div className="grid grid-cols-2 gap-2">
              <Field label={te("deadlineDate")}>
                <Input
                  type="date"
                  dir="ltr"
                  value={form.deadlineDate}
                  onChange={(event) => change({ deadlineDate: event.target.value })}
                  className={cn(form.deadlineDate === "" && "text-muted-foreground")}
                />
              </Field>
              <Field label={te("deadlineTime")}>
                <Input
                  type="time"
                  dir="ltr"
                  value={form.deadlineTime}
                  onChange={(event) => change({ deadlineTime: event.target.value })}
                />
              </Field>
            </div>
            <div className="flex items-center justify-between gap-3">
              <div>
                <Label htmlFor={`${ids}-mandatory`}>{te("mandatory")}</Label>
                <p className="text-xs text-muted-foreground">{te("mandatoryHint")}</p>
              </div>
              <Switch
                id={`${ids}-mandatory`}
                checked={form.mandatory}
                onCheckedChange={(mandatory) => change({ mandatory })}
              />
            </div>
          </fieldset>
        ) : null}

        {hasChoices(form.type) ? (
          <fieldset className="grid gap-3">
            <legend className="text-sm font-medium">
              {form.type === "quiz" ? te("quizOptions") : te("pollOptions")}{" "}
              <span className="text-error">*</span>
            </legend>
            <p className="text-xs text-muted-foreground">{te("optionsHint")}</p>
            {form.options.map((option, index) => (
              <div key={option._id ?? `new-${index}`} className="grid gap-2 rounded-md border p-3">
                <div className="flex items-end gap-2">
                  <Field label={te("optionTitle")} className="flex-1">
                    <Input
                      value={option.title}
                      onChange={(event) => changeOption(index, { title: event.target.value })}
                    />
                  </Field>
                  {form.options.length > 1 ? (
                    <Button
                      variant="ghost"
                      size="icon"
                      aria-label={te("removeOption", { number: index + 1 })}
                      onClick={() => change({ options: form.options.filter((_, at) => at !== index) })}
                    >
                      <Trash2 />
                    </Button>
                  ) : null}
                </div>
                <Field label={te("optionDescription")}>
                  <Input
                    value={option.description}
                    maxLength={descriptionLimit}
                    onChange={(event) => changeOption(index, { description: event.target.value })}
                  />
                </Field>
                {form.type === "quiz" ? (
                  <div className="flex items-center gap-2">
                    <Checkbox
                      id={`${ids}-correct-${index}`}
                      checked={option.isCorrect}
                      onCheckedChange={(checked) => changeOption(index, { isCorrect: checked === true })}
                    />
                    <Label htmlFor={`${ids}-correct-${index}`}>{te("correct")}</Label>
                  </div>
                ) : null}
              </div>
            ))}
            <Button
              variant="outline"
              size="sm"
              className="justify-self-start"
              onClick={() =>
                change({ options: [...form.options, { title: "", description: "", isCorrect: false }] })
              }
            >
              <Plus />
              {te("addOption")}
            </Button>
            {form.type === "quiz" ? (
              <Field
                label={
                  <>
                    {te("explanation")} <span className="text-muted-foreground">{te("optional")}</span>
                  </>
                }
              >
                <Textarea
                  value={form.explanation}
                  maxLength={contentLimit}
                  rows={3}
                  onChange={(event) => change({ explanation: event.target.value })}
                />
              </Field>
            ) : null}
          </fieldset>
        ) : null}

        <DialogFooter>
          <Button variant="outline" onClick={close} disabled={pending}>
            {te("close")}
          </Button>
          <Button onClick={() => void send()} disabled={pending || !canConfirm(form)}>
            {confirmText}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
