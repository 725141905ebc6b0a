import { and, eq, inArray } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { revokeToken } from "../accounts/tokens";
import { attachments, devices, storedObjects, uploadLinks } from "../database/schema";
import { searchPlaces } from "../places";
import { versionCheckFor } from "../release";
import { isStorableName, objectNameOf, publicUrl } from "../storage/object-names";
import { signedUploadUrl } from "../storage/signing";
import { type Call, type Reply, refusal, said } from "./context";

const uploadLinkLifetime = 15 * 60_000;

export function registerDeviceToken({
  body,
  context,
}: Call<"/common/register-device-token">): Reply<"/common/register-device-token"> {
  const now = context.now();
  const push =
    "error" in body.deviceToken
      ? { pushMarker: body.deviceToken.error, pushEndpoint: null, pushSubscription: null }
      : {
          pushMarker: null,
          pushEndpoint: body.deviceToken.endpoint,
          pushSubscription: JSON.stringify(body.deviceToken),
        };
  const seen = {
    schoolId: context.account.schoolId,
    platform: body.platform,
    lang: body.lang,
    os: body.device.os,
    browser: body.device.browser,
    appVersion: body.appVersion,
    ...push,
    lastSeenAt: now,
  };
  context.db
    .insert(devices)
    .values({
      id: newId(),
      accountId: context.account.id,
      deviceId: body.device.deviceId,
      firstSeenAt: now,
      ...seen,
    })
    .onConflictDoUpdate({ target: [devices.accountId, devices.deviceId], set: seen })
    .run();
  // Only the desktop program updates itself; a browser always runs the current interface.
  const versionCheck =
    body.platform === "desktop"
      ? versionCheckFor(body.appVersion, context.release, context.origins.storage)
      : undefined;
  return { status: "success", payload: versionCheck === undefined ? {} : { versionCheck } };
}

export function searchLocations({
  body,
}: Call<"/common/search-locations">): Reply<"/common/search-locations"> {
  return { status: "success", payload: { locations: searchPlaces(body.keyword) } };
}

/** The push endpoint in a stored device token, when it is a subscription rather than a marker. */
function endpointOf(deviceToken: string): string | undefined {
  try {
    const parsed: unknown = JSON.parse(deviceToken);
    if (
      typeof parsed === "object" &&
      parsed !== null &&
      "endpoint" in parsed &&
      typeof parsed.endpoint === "string"
    ) {
      return parsed.endpoint;
    }
  } catch {
    // A marker such as "desktop-no-push": there is no subscription to forget.
  }
  return undefined;
}

export function logout({ body, context }: Call<"/common/logout">): Reply<"/common/logout"> {
  const now = context.now();
  context.db.transaction((transaction) => {
    revokeToken(transaction, context.tokenId, now);
    const endpoint = endpointOf(body.deviceToken);
    if (endpoint !== undefined) {
      transaction
        .update(devices)
        .set({ pushMarker: "signed-out", pushEndpoint: null, pushSubscription: null })
        .where(and(eq(devices.accountId, context.account.id), eq(devices.pushEndpoint, endpoint)))
        .run();
    }
  });
  return { status: "success", message: said(context, "signedOut") };
}

export function createUploadLink({
  body,
  context,
}: Call<"/common/create-upload-link">): Reply<"/common/create-upload-link"> {
  const { contentType, size, fileName } = body.data;
  if (!isStorableName(fileName)) return refusal(context, "fileNameInvalid");
  if (size > context.uploadLimit) return refusal(context, "fileTooLarge");
  const id = newId();
  const expiresAt = context.now() + uploadLinkLifetime;
  context.db
    .insert(uploadLinks)
    .values({
      id,
      schoolId: context.schoolId,
      accountId: context.account.id,
      objectName: fileName,
      contentType,
      size,
      expiresAt,
    })
    .run();
  return {
    status: "success",
    payload: {
      signedUrl: signedUploadUrl(context.origins.storage, context.signingKey, id, expiresAt),
      storageUrl: publicUrl(context.origins.storage, fileName),
    },
  };
}

export function createAttachment({
  body,
  context,
}: Call<"/common/create-attachment">): Reply<"/common/create-attachment"> {
  const wanted: { attachment: (typeof body.attachments)[number]; objectName: string }[] = [];
  for (const attachment of body.attachments) {
    const objectName = objectNameOf(context.origins.storage, attachment.url);
    if (objectName === undefined) return refusal(context, "fileNotStored");
    wanted.push({ attachment, objectName });
  }
  const sizes = new Map(
    context.db
      .select({ name: storedObjects.name, size: storedObjects.size })
      .from(storedObjects)
      .where(
        and(
          inArray(
            storedObjects.name,
            wanted.map((entry) => entry.objectName),
          ),
          eq(storedObjects.schoolId, context.schoolId),
        ),
      )
      .all()
      .map((object) => [object.name, object.size]),
  );
  // Only files this school put into storage become its attachments.
  if (wanted.some((entry) => !sizes.has(entry.objectName))) return refusal(context, "fileNotStored");
  const now = context.now();
  const rows = wanted.map(({ attachment, objectName }) => ({
    id: newId(),
    schoolId: context.schoolId,
    accountId: context.account.id,
    objectName,
    url: attachment.url,
    title: attachment.title,
    type: attachment.type,
    size: sizes.get(objectName) ?? attachment.size,
    createdAt: now,
  }));
  context.db.insert(attachments).values(rows).run();
  return { status: "success", payload: { attachments: { attachments: rows.map((row) => row.id) } } };
}
