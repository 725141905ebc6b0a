import type { z } from "zod";

/** The groups of the platform's REST operations: the first segment of every path. */
export type OperationGroup =
  | "auth"
  | "attendance"
  | "cantine"
  | "classroom"
  | "common"
  | "fingerprint"
  | "inbox"
  | "mark"
  | "payment"
  | "post";

/** Who may call an operation: anyone, any signed-in account, or a signed-in school account. */
export type Access = "public" | "account" | "school";

export type Method = "POST" | "DELETE";

export interface Operation<
  Path extends string = string,
  Body extends z.ZodType = z.ZodType,
  Reply extends z.ZodType = z.ZodType,
  Level extends Access = Access,
> {
  readonly path: Path;
  readonly method: Method;
  readonly access: Level;
  readonly body: Body;
  readonly reply: Reply;
}

const kebabCase = /^[a-z]+(-[a-z]+)*$/;

/** Declares one operation; its path is "/" + group + "/" + name. */
export function operation<
  Group extends OperationGroup,
  Name extends string,
  Body extends z.ZodType,
  Reply extends z.ZodType,
  Level extends Access,
>(definition: {
  group: Group;
  name: Name;
  access: Level;
  method?: Method;
  body: Body;
  reply: Reply;
}): Operation<`/${Group}/${Name}`, Body, Reply, Level> {
  if (!kebabCase.test(definition.name)) {
    throw new Error(`operation name "${definition.name}" is not kebab-case`);
  }
  return {
    path: `/${definition.group}/${definition.name}`,
    method: definition.method ?? "POST",
    access: definition.access,
    body: definition.body,
    reply: definition.reply,
  };
}

type IndexedByPath<List extends readonly Operation[]> = { [Item in List[number] as Item["path"]]: Item };

/** Builds the map from path to operation, refusing a path declared twice. */
export function indexByPath<const List extends readonly Operation[]>(...list: List): IndexedByPath<List> {
  const index: Record<string, Operation> = {};
  for (const item of list) {
    if (item.path in index) throw new Error(`operation ${item.path} is declared twice`);
    index[item.path] = item;
  }
  return index as IndexedByPath<List>;
}
