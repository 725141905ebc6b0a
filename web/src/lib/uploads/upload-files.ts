import { AppConfig } from "../app-config";
import { isRecord } from "../records";
import { nativeFetch } from "../request/native-fetch";
import { tokenStore } from "../storage/token-store";

export type AttachmentType = "gif" | "image" | "video" | "audio" | "document";

/** 1: only the signed links; 2: links and storage, giving public URLs; any other (3): also registered. */
export type UploadMode = number;

export function contentTypeOf(file: File): string {
  return file.type || "application/octet-stream";
}

export function attachmentTypeOf(contentType: string): AttachmentType {
  if (contentType === "image/gif") return "gif";
  if (contentType.startsWith("image/")) return "image";
  if (contentType.startsWith("video/")) return "video";
  if (contentType.startsWith("audio/")) return "audio";
  return "document";
}

function shortRandom(): string {
  const bytes = new Uint8Array(4);
  if (typeof crypto !== "undefined" && typeof crypto.getRandomValues === "function") {
    crypto.getRandomValues(bytes);
  } else {
    for (let index = 0; index < bytes.length; index++) bytes[index] = Math.floor(Math.random() * 256);
  }
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

/**
 * The epoch milliseconds, "_" and the file's name. A short random part follows the milliseconds,
 * so two files of one name stored in the same millisecond do not overwrite each other.
 */
export function storedFileName(file: File, now: number = Date.now()): string {
  return `${now}-${shortRandom()}_${file.name}`;
}

function at(value: unknown, ...path: string[]): unknown {
  let current = value;
  for (const key of path) {
    if (!isRecord(current)) return undefined;
    current = current[key];
  }
  return current;
}

function firstText(candidates: unknown[]): string | undefined {
  return candidates.find((value): value is string => typeof value === "string" && value.trim() !== "");
}

/** The signed URL and the storage URL of a link reply, wherever a server put them. */
export function readUploadLink(reply: unknown): { signedUrl?: string; storageUrl?: string } {
  const r = isRecord(reply) && isRecord(reply.payload) ? reply.payload : reply;
  const signedUrl = firstText([
    at(r, "url", "url"),
    at(r, "url", "signedUrl"),
    at(r, "url", "uploadUrl"),
    at(r, "signedUrl"),
    at(r, "uploadUrl"),
    at(r, "url"),
    at(r, "data", "url", "url"),
    at(r, "data", "signedUrl"),
    at(r, "data", "uploadUrl"),
    at(r, "data", "url"),
  ]);
  const storageUrl = firstText([
    at(r, "storageUrl"),
    at(r, "fileUrl"),
    at(r, "publicUrl"),
    at(r, "url", "storageUrl"),
    at(r, "data", "storageUrl"),
  ]);
  return { ...(signedUrl ? { signedUrl } : {}), ...(storageUrl ? { storageUrl } : {}) };
}

function apiHeaders(): Record<string, string> {
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  const token = tokenStore.get();
  if (token !== null) headers.Authorization = `Bearer ${token}`;
  return headers;
}

async function readJson(res: Response): Promise<unknown> {
  try {
    return JSON.parse(await res.text()) as unknown;
  } catch {
    return undefined;
  }
}

function messageOf(reply: unknown): string | undefined {
  const message = at(reply, "message");
  return typeof message === "string" && message.trim() !== "" ? message : undefined;
}

/**
 * A failure the upload describes itself: a refusal in the platform's or the storage's words, or
 * a reply it cannot use. A request that got no answer rejects with the transport's own text,
 * which callers replace with their own words.
 */
export class UploadFailure extends Error {
  override name = "UploadFailure";
}

// The upload calls go straight to the API: no locale header, no sharing, no toast, no 401 handling.
async function callApi(operation: string, body: unknown): Promise<{ res: Response; reply: unknown }> {
  const res = await nativeFetch(`${AppConfig.baseUrl}${operation}`, {
    method: "POST",
    headers: apiHeaders(),
    body: JSON.stringify(body),
  });
  return { res, reply: await readJson(res) };
}

type Prepared = { file: File; contentType: string; fileName: string };

function prepare(file: File): Prepared {
  return { file, contentType: contentTypeOf(file), fileName: storedFileName(file) };
}

async function createLink(item: Prepared): Promise<{ signedUrl: string; storageUrl?: string }> {
  const { res, reply } = await callApi("/common/create-upload-link", {
    data: { contentType: item.contentType, size: item.file.size, fileName: item.fileName },
  });
  if (!res.ok || at(reply, "status") === "error") {
    throw new UploadFailure(messageOf(reply) ?? "Failed to create upload link");
  }
  const link = readUploadLink(reply);
  if (link.signedUrl === undefined)
    throw new UploadFailure("Invalid upload link response: signed URL missing");
  return { signedUrl: link.signedUrl, ...(link.storageUrl ? { storageUrl: link.storageUrl } : {}) };
}

async function putFile(item: Prepared, signedUrl: string): Promise<void> {
  const res = await nativeFetch(signedUrl, {
    method: "PUT",
    headers: { "Content-Type": item.contentType },
    body: item.file,
  });
  if (!res.ok) {
    const text = await res.text().catch(() => "");
    throw new UploadFailure(text.trim() || "Failed to upload file to storage");
  }
}

function publicUrlOf(item: Prepared, storageUrl: string | undefined): string {
  return storageUrl ?? `${AppConfig.bucketUrl}${encodeURIComponent(item.fileName)}`;
}

async function register(items: Prepared[], publicUrls: string[]): Promise<string[]> {
  const { res, reply } = await callApi("/common/create-attachment", {
    attachments: items.map((item, index) => ({
      url: publicUrls[index],
      title: item.file.name,
      type: attachmentTypeOf(item.contentType),
      size: item.file.size,
    })),
  });
  if (!res.ok || at(reply, "status") !== "success") {
    throw new UploadFailure(messageOf(reply) ?? "Failed to register attachment");
  }
  const ids = at(reply, "payload", "attachments", "attachments");
  if (!Array.isArray(ids) || !ids.every((id) => typeof id === "string")) {
    throw new UploadFailure("Invalid attachment registration response");
  }
  return ids;
}

function asError(failure: unknown): Error {
  if (failure instanceof Error) return failure;
  if (typeof failure === "string") return new Error(failure);
  return new Error("Attachment upload failed");
}

/**
 * Puts files into storage through signed links and, in mode 3, registers them as attachments.
 * The first failing file fails the call; files already stored stay there and nothing is registered.
 */
export async function uploadFiles(files: File | readonly File[], mode: UploadMode): Promise<string[]> {
  try {
    const list = Array.isArray(files) ? [...files] : [files as File];
    if (list.length === 0) throw new UploadFailure("No files selected");
    const items = list.map(prepare);
    const links = await Promise.all(items.map(createLink));
    if (mode === 1) return links.map((link) => link.signedUrl);
    await Promise.all(
      items.map((item, index) => putFile(item, (links[index] as { signedUrl: string }).signedUrl)),
    );
    const publicUrls = items.map((item, index) => publicUrlOf(item, links[index]?.storageUrl));
    if (mode === 2) return publicUrls;
    return await register(items, publicUrls);
  } catch (failure) {
    console.error("Attachment upload error:", failure);
    throw asError(failure);
  }
}

/** One file: link, storage, registration; resolves to its one attachment id. */
export async function uploadAttachment(file: File): Promise<string[]> {
  const item = prepare(file);
  const link = await createLink(item);
  await putFile(item, link.signedUrl);
  return register([item], [publicUrlOf(item, link.storageUrl)]);
}
