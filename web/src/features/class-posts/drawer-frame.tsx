"use client";

import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Button } from "@/components/ui/button";
import { Sheet, SheetContent, SheetDescription, SheetHeader, SheetTitle } from "@/components/ui/sheet";
import { Spinner } from "@/components/ui/spinner";

export type DrawerFrameProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  emptyText: string;
  count: number;
  loading: boolean;
  isDone: boolean;
  onMore: () => void;
  /** Above the list: the results drawer's view switch. */
  toolbar?: ReactNode;
  children: ReactNode;
};

/** The frame the result drawers share: a title, a list with its empty state and "Load More". */
export function DrawerFrame(props: DrawerFrameProps) {
  const t = useTranslations("classPosts");
  return (
    <Sheet open={props.open} onOpenChange={props.onOpenChange}>
      <SheetContent className="flex w-full flex-col gap-0 p-0 sm:max-w-md">
        <SheetHeader className="border-b">
          <SheetTitle>{props.title}</SheetTitle>
          <SheetDescription className="sr-only">{props.title}</SheetDescription>
        </SheetHeader>
        <div className="grid min-h-0 flex-1 content-start gap-3 overflow-y-auto p-4">
          {props.toolbar}
          {props.count === 0 && props.loading ? (
            <div className="flex justify-center py-6">
              <Spinner label={t("loading")} />
            </div>
          ) : props.count === 0 ? (
            <p className="py-6 text-center text-sm text-muted-foreground">{props.emptyText}</p>
          ) : (
            props.children
          )}
          {props.count > 0 && !props.isDone ? (
            <Button variant="outline" size="sm" className="justify-self-center" onClick={props.onMore}>
              {props.loading ? t("loading") : t("loadMore")}
            </Button>
          ) : null}
        </div>
      </SheetContent>
    </Sheet>
  );
}
