import { z } from "zod";
import { eventPerson } from "./calendar";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

export const postKinds = ["simple", "homework", "quiz", "poll"] as const;
export const postKind = z.enum(postKinds);
export type PostKind = z.infer<typeof postKind>;

/** Twenty at a time, from `cursor` (null for the first page). */
export const postPagination = z.object({
  numItems: z.number().int().min(1).max(100),
  cursor: z.string().nullable(),
});

const text = z.string().nullish();
const id = z.string().min(1);

/** An author, a liker or a student: the same few fields as the people an event names. */
export const postPerson = eventPerson;
export type PostPerson = z.infer<typeof postPerson>;

export const postAttachment = z.looseObject({
  _id: z.string().optional(),
  url: z.string(),
  title: text,
  name: text,
  type: text,
  size: z.number().nullish(),
  isDeleted: z.boolean().nullish(),
});
export type PostAttachment = z.infer<typeof postAttachment>;

export const postOption = z.looseObject({
  _id: z.string(),
  title: z.string(),
  description: text,
  isCorrect: z.boolean().nullish(),
  count: z.number().nullish(),
  percentage: z.number().nullish(),
});
export type PostOption = z.infer<typeof postOption>;

export const post = z.looseObject({
  _id: z.string(),
  type: postKind,
  content: z.string(),
  owner: postPerson.nullish(),
  createdAt: z.number(),
  attachments: z.array(postAttachment).nullish(),
  deadline: z.number().nullish(),
  isObligatory: z.boolean().nullish(),
  explanation: text,
  options: z.array(postOption).nullish(),
  /** The option the signed-in school chose. */
  hasSubmittedChoice: text,
  isApproved: z.boolean().nullish(),
  hasInteracted: z.boolean().nullish(),
  interactionsCount: z.number().nullish(),
  hasBookmarked: z.boolean().nullish(),
  commentsCount: z.number().nullish(),
});
export type Post = z.infer<typeof post>;

export const postComment = z.looseObject({
  _id: z.string(),
  owner: postPerson.nullish(),
  content: z.string(),
  createdAt: z.number(),
  attachments: z.array(postAttachment).nullish(),
  hasInteracted: z.boolean().nullish(),
  interactionsCount: z.number().nullish(),
  /** The top-level comment a reply answers. */
  parent: text,
  /** The latest reply, when the comment has any. */
  lastComment: z.looseObject({ _id: z.string() }).nullish(),
});
export type PostComment = z.infer<typeof postComment>;

const page = { cursor: z.string().nullish(), isDone: z.boolean().optional() };

export const getPosts = operation({
  group: "post",
  name: "get-posts",
  access: "school",
  body: z.object({ classroomId: id, pagination: postPagination }),
  reply: envelope(z.looseObject({ posts: z.array(post), ...page })),
});

const homeworkPage = z.looseObject({
  posts: z.array(post).optional(),
  homeworks: z.array(post).optional(),
  items: z.array(post).optional(),
  ...page,
});

export const getHomeworksQuizs = operation({
  group: "post",
  name: "get-homeworks-quizs",
  access: "school",
  body: z.object({ classroomId: id, pagination: postPagination }),
  reply: envelope(homeworkPage),
});

export const getGroupHomeworksQuizs = operation({
  group: "post",
  name: "get-group-homeworks-quizs",
  access: "school",
  body: z.object({ groupId: id, pagination: postPagination }),
  reply: envelope(homeworkPage),
});

export const getPost = operation({
  group: "post",
  name: "get-post",
  access: "school",
  body: z.object({ postId: id }),
  reply: envelope(z.looseObject({ post })),
});

export const postData = z.object({
  /** One unit id, or "all" for every class of the school. */
  classrooms: z.array(id).min(1),
  type: postKind,
  content: z.string().trim().min(1).max(5000),
  attachments: z.array(id).optional(),
  deadline: z.number().nullable(),
  isObligatory: z.literal(true).nullable(),
  explanation: z.string().max(5000).nullable(),
});
export type PostData = z.infer<typeof postData>;

/** A new or changed option; an unchanged stored option travels as its `_id` alone. */
export const postOptionInput = z.union([
  z.object({
    _id: id.optional(),
    title: z.string().trim().min(1),
    description: z.string().max(200).optional(),
    isCorrect: z.boolean().optional(),
  }),
  z.object({ _id: id }),
]);
export type PostOptionInput = z.infer<typeof postOptionInput>;

export const createPost = operation({
  group: "post",
  name: "create-post",
  access: "school",
  body: z.object({ postData, options: z.array(postOptionInput).optional() }),
  reply: envelope(z.looseObject({ post: post.optional() })),
});

export const updatePost = operation({
  group: "post",
  name: "update-post",
  access: "school",
  body: z.object({
    postData,
    options: z.array(postOptionInput).optional(),
    postId: id,
    classroom: id,
  }),
  reply: envelope(z.looseObject({ post: post.optional() })),
});

export const deletePost = operation({
  group: "post",
  name: "delete-post",
  access: "school",
  method: "DELETE",
  body: z.object({ postId: id }),
  reply: messageReply,
});

const star = z.object({ type: z.literal("star") });

export const interactPost = operation({
  group: "post",
  name: "interact-post",
  access: "school",
  body: z.object({ postId: id, interactionData: star }),
  reply: messageReply,
});

export const bookmarkPost = operation({
  group: "post",
  name: "bookmark-post",
  access: "school",
  body: z.object({ postId: id }),
  reply: messageReply,
});

export const submitPoll = operation({
  group: "post",
  name: "submit-poll",
  access: "school",
  body: z.object({ postId: id, optionId: id }),
  reply: messageReply,
});

export const submitQuiz = operation({
  group: "post",
  name: "submit-quiz",
  access: "school",
  body: z.object({ postId: id, optionId: id }),
  reply: messageReply,
});

export const controlPost = operation({
  group: "post",
  name: "control-post",
  access: "school",
  body: z.object({ postId: id, action: z.enum(["accept", "reject"]) }),
  reply: messageReply,
});

export const getInteractions = operation({
  group: "post",
  name: "get-interactions",
  access: "school",
  body: z.object({ id, type: z.literal("post"), pagination: postPagination }),
  reply: envelope(z.looseObject({ interactions: z.array(postPerson), ...page })),
});

export const quizStudent = z.looseObject({
  _id: z.string().optional(),
  student: postPerson.nullish(),
  name: text,
  last: text,
  profilePicture: text,
  options: z.array(postOption.partial({ title: true })).nullish(),
});
export type QuizStudent = z.infer<typeof quizStudent>;

export const quizOptionResult = postOption.extend({
  students: z.array(postPerson).nullish(),
});
export type QuizOptionResult = z.infer<typeof quizOptionResult>;

export const getHomeworksStudentOptions = operation({
  group: "post",
  name: "get-homeworks-student-options",
  access: "school",
  body: z.object({
    classroomId: z.string(),
    postId: id,
    pov: z.enum(["student", "option"]),
    pagination: postPagination,
  }),
  reply: envelope(
    z.looseObject({
      students: z.array(quizStudent).optional(),
      submissions: z.array(quizStudent).optional(),
      options: z.array(quizOptionResult).optional(),
      ...page,
    }),
  ),
});

export const homeworkSubmission = z.looseObject({
  _id: z.string(),
  student: postPerson.nullish(),
  note: text,
  response: text,
  attachments: z.array(postAttachment).nullish(),
  createdAt: z.number().nullish(),
  _creationTime: z.number().nullish(),
});
export type HomeworkSubmission = z.infer<typeof homeworkSubmission>;

export const getHomeworksStudents = operation({
  group: "post",
  name: "get-homeworks-students",
  access: "school",
  body: z.object({ classroomId: z.string(), homeworkId: id, pagination: postPagination }),
  reply: envelope(z.looseObject({ homeworks: z.array(homeworkSubmission), ...page })),
});

export const respondHomework = operation({
  group: "post",
  name: "respond-homework",
  access: "school",
  body: z.object({ submissionId: id, note: z.string().trim().min(1) }),
  reply: envelope(z.union([z.looseObject({ submission: homeworkSubmission }), homeworkSubmission.partial()])),
});

export const getComments = operation({
  group: "post",
  name: "get-comments",
  access: "school",
  body: z.object({ postId: id, parentId: id.optional(), pagination: postPagination }),
  reply: envelope(z.looseObject({ comments: z.array(postComment), ...page })),
});

export const createComment = operation({
  group: "post",
  name: "create-comment",
  access: "school",
  body: z.object({
    postId: id,
    commentData: z
      .object({
        content: z.string().max(5000),
        parent: id.optional(),
        attachments: z.array(id).optional(),
      })
      .refine((data) => data.content.trim() !== "" || (data.attachments?.length ?? 0) > 0, {
        message: "A comment needs a text or a file",
      }),
  }),
  reply: envelope(z.looseObject({ comment: postComment.optional() })),
});

export const interactComment = operation({
  group: "post",
  name: "interact-comment",
  access: "school",
  body: z.object({ commentId: id, interactionData: star }),
  reply: messageReply,
});

export const deleteComment = operation({
  group: "post",
  name: "delete-comment",
  access: "school",
  method: "DELETE",
  body: z.object({ commentId: id }),
  reply: messageReply,
});

export const postOperations = [
  getPosts,
  getHomeworksQuizs,
  getGroupHomeworksQuizs,
  getPost,
  createPost,
  updatePost,
  deletePost,
  interactPost,
  bookmarkPost,
  submitPoll,
  submitQuiz,
  controlPost,
  getInteractions,
  getHomeworksStudentOptions,
  getHomeworksStudents,
  respondHomework,
  getComments,
  createComment,
  interactComment,
  deleteComment,
] as const;
