import {
  attachmentTypes,
  notificationTypes,
  type SettingValue,
  schoolTypes,
  userTypes,
  verificationTypes,
} from "@kelto/contract";
import { sql } from "drizzle-orm";
import {
  type AnySQLiteColumn,
  blob,
  check,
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
const schoolColumn = (name = "school_id") =>
  text(name)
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
    description: text("description"),
    website: text("website"),
    facebook: text("facebook"),
    instagram: text("instagram"),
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

/**
 * A document the school keeps about one of its users (a person, or a branch's account): a title, a
 * description and the ids of its attachments, in order.
 */
export const userDocuments = sqliteTable(
  "user_documents",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    ownerId: text("owner_id").notNull(),
    title: text("title").notNull(),
    description: text("description").notNull(),
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("user_documents_owner").on(table.schoolId, table.ownerId)],
);

/** Keys the sandbox makes once and keeps, such as the one that signs upload URLs. */
export const serverSecrets = sqliteTable("server_secrets", {
  name: text("name").primaryKey(),
  value: text("value").notNull(),
});

export type AccountRow = typeof accounts.$inferSelect;

/** A branch: a school that another school's account created and manages; each has its own PIN. */
export const branches = sqliteTable(
  "branches",
  {
    id: text("id").primaryKey(),
    ownerSchoolId: schoolColumn("owner_school_id"),
    branchSchoolId: schoolColumn("branch_school_id"),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [uniqueIndex("branches_branch").on(table.branchSchoolId)],
);

// ---------------------------------------------------------------------------------------------
// The school's own data: its people, teaching units, money, calendar, marks, posts, inbox,
// notifications, canteen and fingerprints. Money is in dinars.

export const personKinds = ["student", "teacher", "parent", "staff"] as const;
export type PersonKind = (typeof personKinds)[number];

/** How a teacher or staff member is paid; amounts are per month, per session, per hour or a percentage. */
export const salaryTypes = ["fixed", "share", "bySession", "byHour"] as const;

/**
 * A person a school knows: student, teacher, parent or staff member. The card a person shows holds
 * "vudivodu://QRScanner?cardKey=" followed by `cardKey`. A null picture is the platform's default one.
 * `leftAt` is set when the school removed the person but kept the record (a fired student or teacher).
 */
export const people = sqliteTable(
  "people",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    kind: text("kind", { enum: personKinds }).notNull(),
    name: text("name").notNull(),
    last: text("last").notNull(),
    username: text("username").notNull(),
    email: text("email"),
    phone: text("phone"),
    gender: text("gender", { enum: ["male", "female"] }),
    birthDate: integer("birth_date"),
    profilePicture: text("profile_picture"),
    cardKey: text("card_key").notNull(),
    description: text("description"),
    wilaya: text("wilaya"),
    commune: text("commune"),
    /** Staff only: one of the staff roles ("principal", "accountant" ...). */
    role: text("role"),
    salaryType: text("salary_type", { enum: salaryTypes }),
    salaryAmount: real("salary_amount"),
    /** What the school still owes the person on their salary; negative when it paid ahead. */
    salaryDebt: real("salary_debt").notNull().default(0),
    /** Staff only: where the member lives, and the date their salary period counts from ("YYYY-MM-DD"). */
    address: text("address"),
    refDate: text("ref_date"),
    createdAt: integer("created_at").notNull(),
    leftAt: integer("left_at"),
  },
  (table) => [
    uniqueIndex("people_school_username").on(table.schoolId, table.username),
    uniqueIndex("people_school_card_key").on(table.schoolId, table.cardKey),
    index("people_school_kind").on(table.schoolId, table.kind),
  ],
);

/** The person a row of the school refers to; removing the person removes the row. */
const personColumn = (name: string) =>
  text(name)
    .notNull()
    .references((): AnySQLiteColumn => people.id, { onDelete: "cascade" });

export const parentalRelations = ["mother", "father", "guardian", "brother", "sister", "other"] as const;

export const parentLinks = sqliteTable(
  "parent_links",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    parentId: personColumn("parent_id"),
    studentId: personColumn("student_id"),
    relation: text("relation", { enum: parentalRelations }).notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [uniqueIndex("parent_links_pair").on(table.parentId, table.studentId)],
);

/** How a class charges: by month, session or hour, or by its priced elements (fees). */
export const paymentModes = ["monthly", "sessional", "hourly", "elements"] as const;

/** The unit of a grouped school: a level, a major and a year, holding one classroom per subject. */
export const groups = sqliteTable("groups", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  title: text("title").notNull(),
  level: text("level"),
  major: text("major"),
  academicYear: text("academic_year"),
  semestersNumber: integer("semesters_number").notNull(),
  mode: text("mode", { enum: paymentModes }),
  /** Modes only: the price of one period (`period` months, sessions or hours). */
  price: real("price"),
  period: integer("period"),
  color: text("color").notNull(),
  description: text("description"),
  frontPicture: text("front_picture"),
  backPicture: text("back_picture"),
  maxStudents: integer("max_students"),
  startDate: integer("start_date"),
  endDate: integer("end_date"),
  archivedAt: integer("archived_at"),
  createdAt: integer("created_at").notNull(),
});

/**
 * The unit of a flat school, or one subject of a group (`groupId` set: its students are the group's).
 * A classroom has one teacher and a weekly schedule.
 */
export const classrooms = sqliteTable(
  "classrooms",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
    title: text("title").notNull(),
    field: text("field"),
    level: text("level"),
    academicYear: text("academic_year"),
    majors: text("majors", { mode: "json" }).$type<string[]>().notNull(),
    teacherId: text("teacher_id").references(() => people.id),
    /** A subject's weight in its group's average. */
    coefficient: real("coefficient"),
    mode: text("mode", { enum: paymentModes }),
    price: real("price"),
    period: integer("period"),
    color: text("color").notNull(),
    description: text("description"),
    frontPicture: text("front_picture"),
    backPicture: text("back_picture"),
    maxStudents: integer("max_students"),
    wilaya: text("wilaya"),
    commune: text("commune"),
    fullLocation: text("full_location"),
    startDate: integer("start_date"),
    endDate: integer("end_date"),
    archivedAt: integer("archived_at"),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("classrooms_school").on(table.schoolId), index("classrooms_teacher").on(table.teacherId)],
);

/**
 * One weekly session of a classroom. `day` is "0" (Saturday) to "6" (Friday); `startTime` and
 * `endTime` are "HH:MM" of local time, the session running from its start up to (not including)
 * its end; "24:00" ends a session at midnight.
 */
export const scheduleSessions = sqliteTable(
  "schedule_sessions",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    classroomId: text("classroom_id")
      .notNull()
      .references(() => classrooms.id, { onDelete: "cascade" }),
    day: text("day", { enum: ["0", "1", "2", "3", "4", "5", "6"] }).notNull(),
    startTime: text("start_time").notNull(),
    endTime: text("end_time").notNull(),
    isOnline: integer("is_online", { mode: "boolean" }).notNull(),
    link: text("link").notNull(),
  },
  (table) => [index("schedule_sessions_school_day").on(table.schoolId, table.day)],
);

/** An alternative offer of a class or group charged by mode: `period` months, sessions or hours for `price`. */
export const packs = sqliteTable("packs", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
  groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
  price: real("price").notNull(),
  period: integer("period").notNull(),
});

/** A priced element of a class or group: a fee that is required, optional or excluded. */
export const fees = sqliteTable("fees", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
  groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
  title: text("title").notNull(),
  type: text("type", { enum: ["required", "optional", "excluded"] }).notNull(),
  price: real("price").notNull(),
  deadLine: integer("dead_line"),
  startDate: integer("start_date"),
  endDate: integer("end_date"),
});

/**
 * A student in a class (flat schools) or a group (grouped schools). `totalPrice` is what the student
 * has taken on so far (the periods bought, or the fees chosen); what they paid is the sum of their
 * successful receipts for this enrolment, and the difference is their debt.
 */
export const enrolments = sqliteTable(
  "enrolments",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    studentId: personColumn("student_id"),
    classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
    groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
    totalPrice: real("total_price").notNull(),
    /** Modes: the months, sessions or hours bought. */
    itemsNumber: integer("items_number").notNull(),
    /** The fees the student takes, with the price agreed for each. */
    selectedFees: text("selected_fees", { mode: "json" })
      .$type<{ feeId: string; price: number }[]>()
      .notNull(),
    startDate: integer("start_date").notNull(),
    endDate: integer("end_date"),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [
    uniqueIndex("enrolments_student_classroom").on(table.studentId, table.classroomId),
    uniqueIndex("enrolments_student_group").on(table.studentId, table.groupId),
    index("enrolments_school").on(table.schoolId),
  ],
);

/** What a receipt records: money in from a person ("broker"), a platform pack ("vendor"), or money out. */
export const receiptTypes = ["broker", "vendor", "payout"] as const;
export const receiptStatuses = ["success", "pending", "failed"] as const;

/**
 * Money that moved. A party is a person of the school or, when its id is null, the school itself or
 * an outsider named by `senderName` / `receiverName`; the names stay when the person is removed.
 */
export const receipts = sqliteTable(
  "receipts",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    type: text("type", { enum: receiptTypes }).notNull(),
    subType: text("sub_type"),
    /** Money out: "salary", "refund", "supplier" ... */
    category: text("category"),
    title: text("title"),
    value: real("value").notNull(),
    date: integer("date").notNull(),
    status: text("status", { enum: receiptStatuses }).notNull(),
    gateway: text("gateway").notNull(),
    senderId: text("sender_id").references(() => people.id, { onDelete: "set null" }),
    senderName: text("sender_name").notNull(),
    receiverId: text("receiver_id").references(() => people.id, { onDelete: "set null" }),
    receiverName: text("receiver_name").notNull(),
    enrolmentId: text("enrolment_id").references(() => enrolments.id, { onDelete: "set null" }),
    paidAsset: text("paid_asset"),
    /** Days covered by the payment. */
    duration: integer("duration"),
    note: text("note"),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [
    index("receipts_school_date").on(table.schoolId, table.date),
    index("receipts_enrolment").on(table.enrolmentId),
  ],
);

/**
 * The payments recorded under a retry key: a payment sent again with the same key (its reply was
 * lost on the way) answers the receipts it wrote the first time instead of being recorded twice.
 */
export const paymentRequests = sqliteTable(
  "payment_requests",
  {
    schoolId: schoolColumn(),
    requestId: text("request_id").notNull(),
    /** JSON list of the receipt ids the payment wrote. */
    receiptIds: text("receipt_ids", { mode: "json" }).$type<string[]>().notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.schoolId, table.requestId] })],
);

/**
 * The registrations made under a retry key, with the answer each was given: one sent again with
 * the same key (its answer was lost on the way) is given that answer instead of creating another.
 */
export const registrationRequests = sqliteTable(
  "registration_requests",
  {
    schoolId: schoolColumn(),
    requestId: text("request_id").notNull(),
    /** The success reply, as it was sent the first time. */
    reply: text("reply", { mode: "json" }).notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.schoolId, table.requestId] })],
);

export const eventTypes = ["session", "mark", "payment", "semester", "homework", "canteen"] as const;

/**
 * A dated event of the calendar. Weekly sessions come from the schedule; a session becomes a row
 * once something is attached to it (attendance, a mark, a change), one row per classroom and start.
 */
export const calendarEvents = sqliteTable(
  "calendar_events",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    type: text("type", { enum: eventTypes }).notNull(),
    subType: text("sub_type"),
    title: text("title"),
    description: text("description"),
    date: integer("date").notNull(),
    endTime: integer("end_time"),
    status: text("status", { enum: ["canceled", "updated"] }),
    isDayBased: integer("is_day_based", { mode: "boolean" }).notNull(),
    isOnline: integer("is_online", { mode: "boolean" }).notNull(),
    link: text("link"),
    classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
    groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
    receiptId: text("receipt_id").references(() => receipts.id, { onDelete: "cascade" }),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [
    index("calendar_events_school_date").on(table.schoolId, table.date),
    uniqueIndex("calendar_events_session").on(table.classroomId, table.type, table.date),
  ],
);

export const absenceDecisions = ["accepted", "refused", "no-decision"] as const;

/** A student's presence at one event; `isPresent` null is not yet marked. */
export const attendances = sqliteTable(
  "attendances",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    eventId: text("event_id")
      .notNull()
      .references(() => calendarEvents.id, { onDelete: "cascade" }),
    studentId: personColumn("student_id"),
    isPresent: integer("is_present", { mode: "boolean" }),
    presentTime: integer("present_time"),
    absenceReason: text("absence_reason"),
    note: text("note"),
    absenceDecision: text("absence_decision", { enum: absenceDecisions }),
    /** Ids of the justification's attachments. */
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    updatedAt: integer("updated_at").notNull(),
  },
  (table) => [uniqueIndex("attendances_event_student").on(table.eventId, table.studentId)],
);

export const markTypes = ["exam", "tw", "quiz", "test", "project", "custom"] as const;

/** An assessment of a classroom, on a scale of `maxValue` (20 unless said otherwise). */
export const marks = sqliteTable("marks", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  classroomId: text("classroom_id")
    .notNull()
    .references(() => classrooms.id, { onDelete: "cascade" }),
  eventId: text("event_id").references(() => calendarEvents.id, { onDelete: "set null" }),
  title: text("title").notNull(),
  type: text("type", { enum: markTypes }).notNull(),
  coefficient: real("coefficient").notNull(),
  maxValue: real("max_value").notNull(),
  semester: integer("semester").notNull(),
  date: integer("date"),
  createdAt: integer("created_at").notNull(),
});

/** One student's result in one mark; null is not graded yet. */
export const markValues = sqliteTable(
  "mark_values",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    markId: text("mark_id")
      .notNull()
      .references(() => marks.id, { onDelete: "cascade" }),
    studentId: personColumn("student_id"),
    value: real("value"),
    updatedAt: integer("updated_at").notNull(),
  },
  (table) => [uniqueIndex("mark_values_mark_student").on(table.markId, table.studentId)],
);

export const postTypes = ["simple", "homework", "quiz", "poll"] as const;

/**
 * A post to one classroom or group, or, with neither, to every class of the school. The author is a
 * person of the school, or the school itself when `authorId` is null.
 */
export const posts = sqliteTable(
  "posts",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
    groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
    authorId: text("author_id").references(() => people.id, { onDelete: "cascade" }),
    type: text("type", { enum: postTypes }).notNull(),
    content: text("content").notNull(),
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    deadline: integer("deadline"),
    isObligatory: integer("is_obligatory", { mode: "boolean" }),
    explanation: text("explanation"),
    /** Posts by others wait for the school's approval; null is not asked. */
    isApproved: integer("is_approved", { mode: "boolean" }),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("posts_school_created").on(table.schoolId, table.createdAt)],
);

/** A choice of a quiz or poll. */
export const postOptions = sqliteTable("post_options", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  postId: text("post_id")
    .notNull()
    .references(() => posts.id, { onDelete: "cascade" }),
  position: integer("position").notNull(),
  title: text("title").notNull(),
  description: text("description"),
  isCorrect: integer("is_correct", { mode: "boolean" }).notNull(),
});

/** Who chose which option; one choice per voter and post. */
export const postChoices = sqliteTable(
  "post_choices",
  {
    schoolId: schoolColumn(),
    postId: text("post_id")
      .notNull()
      .references(() => posts.id, { onDelete: "cascade" }),
    optionId: text("option_id")
      .notNull()
      .references(() => postOptions.id, { onDelete: "cascade" }),
    /** A person of the school, or the school's own account. */
    personId: text("person_id").notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.postId, table.personId] })],
);

export const postComments = sqliteTable(
  "post_comments",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    postId: text("post_id")
      .notNull()
      .references(() => posts.id, { onDelete: "cascade" }),
    /** The top-level comment this one answers. */
    parentId: text("parent_id").references((): AnySQLiteColumn => postComments.id, { onDelete: "cascade" }),
    authorId: text("author_id").references(() => people.id, { onDelete: "cascade" }),
    content: text("content").notNull(),
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("post_comments_post").on(table.postId, table.createdAt)],
);

/** A like, by a person of the school or by the school's own account (`likerId` is either id). */
export const postLikes = sqliteTable(
  "post_likes",
  {
    schoolId: schoolColumn(),
    postId: text("post_id")
      .notNull()
      .references(() => posts.id, { onDelete: "cascade" }),
    likerId: text("liker_id").notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.postId, table.likerId] })],
);

export const commentLikes = sqliteTable(
  "comment_likes",
  {
    schoolId: schoolColumn(),
    commentId: text("comment_id")
      .notNull()
      .references(() => postComments.id, { onDelete: "cascade" }),
    likerId: text("liker_id").notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.commentId, table.likerId] })],
);

/** The posts the school keeps aside. */
export const postBookmarks = sqliteTable(
  "post_bookmarks",
  {
    schoolId: schoolColumn(),
    postId: text("post_id")
      .notNull()
      .references(() => posts.id, { onDelete: "cascade" }),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [primaryKey({ columns: [table.schoolId, table.postId] })],
);

/** A student's answer to a homework post, and the school's response to it. */
export const homeworkSubmissions = sqliteTable(
  "homework_submissions",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    postId: text("post_id")
      .notNull()
      .references(() => posts.id, { onDelete: "cascade" }),
    studentId: personColumn("student_id"),
    note: text("note"),
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    response: text("response"),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("homework_submissions_post").on(table.postId, table.createdAt)],
);

/** The school's conversation with one of its people. */
/**
 * A conversation of the school with one of its people or with a school linked to it as a branch
 * (either way round); the partner school sees it as its own.
 */
export const conversations = sqliteTable(
  "conversations",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    personId: text("person_id").references((): AnySQLiteColumn => people.id, { onDelete: "cascade" }),
    partnerSchoolId: text("partner_school_id").references((): AnySQLiteColumn => schools.id),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [
    uniqueIndex("conversations_school_person").on(table.schoolId, table.personId),
    uniqueIndex("conversations_school_partner").on(table.schoolId, table.partnerSchoolId),
    check("conversations_one_party", sql`(person_id is null) <> (partner_school_id is null)`),
  ],
);

export const messages = sqliteTable(
  "messages",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    conversationId: text("conversation_id")
      .notNull()
      .references(() => conversations.id, { onDelete: "cascade" }),
    /** The school that wrote it; null when the conversation's person did. */
    authorSchoolId: text("author_school_id").references((): AnySQLiteColumn => schools.id),
    content: text("content").notNull(),
    attachments: text("attachments", { mode: "json" }).$type<string[]>().notNull(),
    createdAt: integer("created_at").notNull(),
    editedAt: integer("edited_at"),
    deletedAt: integer("deleted_at"),
  },
  (table) => [index("messages_conversation_created").on(table.conversationId, table.createdAt)],
);

/** A text in each of the platform's languages. */
export type LocalisedText = { en: string; fr: string; ar: string };

/** What the school is told; `payload` is a copy of the object concerned as it stood then. */
export const notifications = sqliteTable(
  "notifications",
  {
    id: text("id").primaryKey(),
    schoolId: schoolColumn(),
    type: text("type", { enum: notificationTypes }).notNull(),
    title: text("title", { mode: "json" }).$type<LocalisedText>().notNull(),
    body: text("body", { mode: "json" }).$type<LocalisedText>().notNull(),
    payload: text("payload", { mode: "json" }).$type<{ [key: string]: SettingValue }>().notNull(),
    isRead: integer("is_read", { mode: "boolean" }).notNull(),
    createdAt: integer("created_at").notNull(),
  },
  (table) => [index("notifications_school_created").on(table.schoolId, table.createdAt, table.id)],
);

/** When the school last read its notifications. */
export const notificationReads = sqliteTable("notification_reads", {
  schoolId: text("school_id")
    .primaryKey()
    .references(() => schools.id),
  lastReadAt: integer("last_read_at").notNull(),
});

export const mealTypes = ["breakfast", "lunch", "snack", "dinner"] as const;

/**
 * A menu item of the canteen: one day, or every week on `dayOfWeek` (0 Sunday to 6 Saturday);
 * `startDate` and `endDate` hold the day and the serving hours.
 */
export const canteenMenus = sqliteTable("canteen_menus", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  name: text("name").notNull(),
  type: text("type", { enum: mealTypes }).notNull(),
  ingredients: text("ingredients", { mode: "json" }).$type<string[]>().notNull(),
  isPaid: integer("is_paid", { mode: "boolean" }).notNull(),
  price: real("price"),
  isPeriodic: integer("is_periodic", { mode: "boolean" }).notNull(),
  dayOfWeek: integer("day_of_week"),
  startDate: integer("start_date").notNull(),
  endDate: integer("end_date").notNull(),
  createdAt: integer("created_at").notNull(),
});

/** The classes or groups that take a menu item. */
export const canteenUnits = sqliteTable("canteen_units", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  menuId: text("menu_id")
    .notNull()
    .references(() => canteenMenus.id, { onDelete: "cascade" }),
  classroomId: text("classroom_id").references(() => classrooms.id, { onDelete: "cascade" }),
  groupId: text("group_id").references(() => groups.id, { onDelete: "cascade" }),
});

/** A finger a person enrolled: the reader's template, Base64. */
export const fingerprints = sqliteTable("fingerprints", {
  id: text("id").primaryKey(),
  schoolId: schoolColumn(),
  personId: personColumn("person_id"),
  finger: text("finger").notNull(),
  template: text("template").notNull(),
  createdAt: integer("created_at").notNull(),
});

export type PersonRow = typeof people.$inferSelect;
export type NotificationRow = typeof notifications.$inferSelect;

/** What visitors of the public site asked to be contacted about, as they sent it. */
export const contactRequests = sqliteTable("contact_requests", {
  id: text("id").primaryKey(),
  data: text("data", { mode: "json" }).$type<Record<string, unknown>>().notNull(),
  createdAt: integer("created_at").notNull(),
});
