"use client";

import { getGroupHomeworksQuizs, getHomeworksQuizs, getPosts } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback } from "react";
import type { ClassTabProps } from "@/lib/class-unit";
import { useOperation } from "@/lib/request";
import { PostFeed } from "./post-feed";
import { homeworkKey, postStore } from "./post-store";
import { pagingOfReply, readPayload } from "./read-page";

const pageSize = 20;

/** "Posts & Homeworks": every post of the unit. */
export function ClassPostsTab({ unitId }: ClassTabProps) {
  const t = useTranslations("classPosts");
  const reading = useOperation(getPosts, { alert: false });
  const readPage = useCallback(
    async (cursor: string | null, append: boolean, wanted: () => boolean) => {
      const payload = await readPayload(reading.mutateAsync, {
        classroomId: unitId,
        pagination: { numItems: pageSize, cursor },
      });
      // A refresh started meanwhile: this page belongs to the list it replaced.
      if (payload === null || !wanted()) return null;
      const paging = pagingOfReply(payload);
      postStore.putPosts(unitId, payload.posts ?? [], paging.cursor, paging.isDone, append);
      return paging;
    },
    [unitId, reading.mutateAsync],
  );
  return (
    <PostFeed
      key={unitId}
      unitId={unitId}
      listKey={unitId}
      title={t("postsTitle")}
      description={t("postsDescription")}
      readPage={readPage}
    />
  );
}

/** "Homeworks & Quizzes": the unit's homework and quizzes, with their submissions and results. */
export function ClassHomeworksTab({ unitId, kind }: ClassTabProps) {
  const t = useTranslations("classPosts");
  const classroom = useOperation(getHomeworksQuizs, { alert: false });
  const group = useOperation(getGroupHomeworksQuizs, { alert: false });
  const key = homeworkKey(unitId);
  const readPage = useCallback(
    async (cursor: string | null, append: boolean, wanted: () => boolean) => {
      const pagination = { numItems: pageSize, cursor };
      const payload =
        kind === "group"
          ? await readPayload(group.mutateAsync, { groupId: unitId, pagination })
          : await readPayload(classroom.mutateAsync, { classroomId: unitId, pagination });
      if (payload === null || !wanted()) return null;
      const posts = payload.posts ?? payload.homeworks ?? payload.items ?? [];
      const paging = pagingOfReply(payload);
      postStore.putPosts(key, posts, paging.cursor, paging.isDone, append);
      return paging;
    },
    [unitId, kind, key, group.mutateAsync, classroom.mutateAsync],
  );
  return (
    <PostFeed
      key={key}
      unitId={unitId}
      listKey={key}
      title={t("homeworksTitle")}
      description={t("homeworksDescription")}
      readPage={readPage}
      assignments
    />
  );
}
