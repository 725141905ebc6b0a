import {
  attachmentTypes,
  type SettingValue,
  schoolTypes,
  userTypes,
  verificationTypes,
} from "@kelto/contract";
import {
  type AnySQLiteColumn,
  blob,
  index,
  integer,
  primaryKey,
  real,
  sqliteTable,
  text,
  uniqueIndex,
} from "drizzle-orm/sqlite-core";

// Times are epoch milliseconds. Every row that belongs to a school carries `school_id`, and every
// query of a signed-in operation filters on it: that is how schools are kept apart.

/** The school a row belongs to. */
const schoolColumn = () =>
  text("school_id")
    .notNull()
    .references((): AnySQLiteColumn => schools.id);

/** The account a row was made by or for. */
const accountColumn = () =>
  text("account_id")
    .notNull()
    .references((): AnySQLiteColumn => accounts.id);

/** A school: the tenant that students, classes, payments and the rest belong to. */
export const schools = sqliteTable("schools", {
  id: text("id").primaryKey(),
  schoolType: text("school_type", { enum: schoolTypes }).notNull(),
  representativeName: text("representative_name").notNull(),
  representativeRole: text("representative_role").notNull(),
  approximateTeachers: integer("approximate_teachers").notNull(),
  approximateStudents: integer("approximate_students").notNull(),
  numberOfBranches: integer("number_of_branches").notNull(),
  createdAt: integer("created_at").notNull(),
});

/** Everyone who can sign in. A school's own account carries the school's name, contacts and place. */
export const accounts = sqliteTable(
  "accounts",
  {
    id: text("id").primaryKey(),
    schoolId: text("school_id").references(() => schools.id),
    userType: text("user_type", { enum: userTypes }).notNull(),
    name: text("name").notNull(),
    last: text("last"),
    username: text("username").notNull().unique(),
    email: text("email").notNull(),
    phone: text("phone").notNull(),
    passwordHash: text("password_hash").notNull(),
    verificationType: text("verification_type", { enum: verificationTypes }).notNull(),
    isIdentifierVerified: integer("is_identifier_verified", { mode: "boolean" }).notNull(),
    gender: text("gender", { enum: ["male", "female"] }),
    birthDate: integer("birth_date"),
    profilePicture: text("profile_picture"),
    wilaya: text("wilaya").notNull(),
    commune: text("commune").notNull(),
    fullLocation: text("full_location").notNull(),
    latitude: real("latitude").notNull(),
    longitude: real("longitude").notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("accounts_email").on(table.email), index("accounts_phone").on(table.phone)],
);

/** Bearer tokens, kept as SHA-256 digests so the file holds nothing that signs in. */
export const accessTokens = sqliteTable("access_tokens", {
  id: text("id").primaryKey(),
  accountId: accountColumn(),
  digest: text("digest").notNull().unique(),
  createdAt: integer("created_at").notNull(),
  expiresAt: integer("expires_at").notNull(),
  revokedAt: integer("revoked_at"),
});

/** The one live verification code of an account; sending a new one replaces it. */
export const verificationCodes = sqliteTable("verification_codes", {
  accountId: text("account_id")
    .primaryKey()
    .references(() => accounts.id),
  digest: text("digest").notNull(),
  channel: text("channel", { enum: ["email", "sms", "whatsapp"] }).notNull(),
  expiresAt: integer("expires_at").notNull(),
  failedAttempts: integer("failed_attempts").notNull(),
});

export const passwordResets = sqliteTable("password_resets", {
  id: text("id").primaryKey(),
  accountId: accountColumn(),
  digest: text("digest").notNull().unique(),
  createdAt: integer("created_at").notNull(),
  expiresAt: integer("expires_at").notNull(),
  usedAt: integer("used_at"),
});

/** The devices an account has signed in on, as device registration reports them. */
export const devices = sqliteTable(
  "devices",
  {
    id: text("id").primaryKey(),
    accountId: accountColumn(),
    schoolId: text("school_id").references(() => schools.id),
    deviceId: text("device_id").notNull(),
    platform: text("platform", { enum: ["desktop", "web"] }).notNull(),
    lang: text("lang").notNull(),
    os: text("os").notNull(),
    browser: text("browser").notNull(),
    appVersion: integer("app_version").notNull(),
    /** Why the device gets no pushes, or null when it has a subscription. */
    pushMarker: text("push_marker"),
    pushEndpoint: text("push_endpoint"),
    pushSubscription: text("push_subscription"),
    firstSeenAt: integer("first_seen_at").notNull(),
    lastSeenAt: integer("last_seen_at").notNull(),
  },
  (table) => [uniqueIndex("devices_account_device").on(table.accountId, table.deviceId)],
);

/** A school's settings, one JSON value per name. */
export const settings = sqliteTable(
  "settings",
  {
    schoolId: schoolColumn(),
    name: text("name").notNull(),
    value: text("value", { mode: "json" }).$type<SettingValue>().notNull(),
    updatedAt: integer("updated_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.schoolId, table.name] })],
);

/** A signed permission to PUT one object, used once. */
export const uploadLinks = sqliteTable("upload_links", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  accountId: accountColumn(),
  objectName: text("object_name").notNull(),
  contentType: text("content_type").notNull(),
  size: integer("size").notNull(),
  expiresAt: integer("expires_at").notNull(),
  usedAt: integer("used_at"),
});

/** The bucket: every stored file, public by name. */
export const storedObjects = sqliteTable("stored_objects", {
  name: text("name").primaryKey(),
  schoolId: schoolColumn(),
  contentType: text("content_type").notNull(),
  size: integer("size").notNull(),
  bytes: blob("bytes", { mode: "buffer" }).notNull(),
  storedAt: integer("stored_at").notNull(),
});

export const attachments = sqliteTable("attachments", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  accountId: accountColumn(),
  objectName: text("object_name")
    .notNull()
    .references(() => storedObjects.name),
  url: text("url").notNull(),
  title: text("title").notNull(),
  type: text("type", { enum: attachmentTypes }).notNull(),
  size: integer("size").notNull(),
  createdAt: integer("created_at").notNull(),
});

/** Keys the sandbox makes once and keeps, such as the one that signs upload URLs. */
export const serverSecrets = sqliteTable("server_secrets", {
  name: text("name").primaryKey(),
  value: text("value").notNull(),
});

export type AccountRow = typeof accounts.$inferSelect;
